import { describe, expect, it } from 'vitest';
import { elapsedText } from './elapsedText';

describe('elapsedText', () => {
  it.each([
    [0, '۰۰:۰۰:۰۰'],
    [59, '۰۰:۰۰:۵۹'],
    [60, '۰۰:۰۱:۰۰'],
    [3599, '۰۰:۵۹:۵۹'],
    [3725, '۰۱:۰۲:۰۵'],
    [99 * 3600 + 59 * 60 + 59, '۹۹:۵۹:۵۹'],
    [100 * 3600, '۱۰۰:۰۰:۰۰'],
    [1234 * 3600 + 61, '۱۲۳۴:۰۱:۰۱'],
  ])('%i seconds read %s', (seconds, text) => {
    expect(elapsedText(seconds)).toBe(text);
  });
});
