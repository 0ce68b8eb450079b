import { describe, expect, it } from 'vitest';
import { subjectOf } from './subjectOf';
import { examData } from './testing/testFixtures';

describe('subjectOf', () => {
  const data = examData();
  it.each([
    [0, 0],
    [19, 0],
    [20, 1],
    [39, 1],
    [40, 2],
    [79, 3],
    [80, 4],
    [94, 4],
    [95, 5],
    [124, 6],
    [125, 7],
    [134, 7],
  ])('question index %d is in subject %d', (question, subject) => {
    expect(subjectOf(data, question)).toBe(subject);
  });
});
