import { describe, expect, it } from 'vitest';
import { ArgumentError } from './argumentError';
import { passMarkFor } from './passMark';

describe('passMarkFor', () => {
  it.each([
    ['آزاد', 6501, 6529, false, 28, true],
    ['آزاد', 6529, 6529, true, 0, true],
    ['آزاد', 6565, 6529, true, 36, false],
    ['آزاد', 6492, 6529, false, 37, false],
    ['آزاد', 6493, 6529, false, 36, true],
    ['ایثارگران', 6501, 5596, true, 905, false],
    ['ایثارگران', 5626, 5596, true, 30, true],
    ['ایثارگران', 5627, 5596, true, 31, false],
  ])(
    '%s at %d: mark %d, passes %s, distance %d, borderline %s',
    (quota, score, mark, passes, distance, borderline) => {
      const outlook = passMarkFor(score, quota);
      expect(outlook.score).toBe(score);
      expect(outlook.mark1405).toBe(mark);
      expect(outlook.passes).toBe(passes);
      expect(outlook.distance).toBe(distance);
      expect(outlook.borderline).toBe(borderline);
    },
  );

  it.each([
    ['آزاد', { mark1403: 6493, mark1404: 6565, topSharePercent: 70 }],
    ['ایثارگران', { mark1403: 5565, mark1404: 5627, topSharePercent: 60 }],
  ])('carries the pass marks of %s', (quota, passMark) => {
    expect(passMarkFor(0, quota).passMark).toEqual(passMark);
  });

  it.each(['سهمیه', '', 'toString', 'آزاد '])('refuses the quota %j', (quota) => {
    const call = () => passMarkFor(6529, quota);
    expect(call).toThrow(ArgumentError);
    expect(call).toThrow(TypeError);
    expect(call).toThrow(expect.objectContaining({ paramName: 'quota', value: quota }));
  });
});
