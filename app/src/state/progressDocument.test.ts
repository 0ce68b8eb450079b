import { describe, expect, it } from 'vitest';
import { examData, FREE, TEHRAN } from '../model/testing/testFixtures';
import { restoreProgress } from './progressDocument';

const data = examData();

describe('restoreProgress', () => {
  // Valid JSON that is no object: the launcher lets any JSON through, and a damaged or foreign
  // file may hold it. Nothing is restored, and nothing throws.
  it.each([
    ['null', 'null'],
    ['an empty list', '[]'],
    ['a list of the members', '[true,"تهران","آزاد"]'],
    ['a number', '5'],
    ['a text', '"x"'],
    ['true', 'true'],
    [
      'a whole document written again as one text',
      JSON.stringify(JSON.stringify({ introSeen: true, province: TEHRAN, quota: FREE })),
    ],
  ])('restores nothing from %s', (_case, text) => {
    expect(restoreProgress(text, data)).toEqual({ introSeen: false });
  });
});
