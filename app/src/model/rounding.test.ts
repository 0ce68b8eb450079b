import { describe, expect, it } from 'vitest';
import { divTrunc, roundHalfAway } from './rounding';

describe('roundHalfAway', () => {
  it.each([
    [3396.5, 3397],
    [-2.5, -3],
    [2.4, 2],
    [-2.4, -2],
    [0.5, 1],
    [-0.5, -1],
    [0.49999999999999994, 0],
    [-0.3, 0],
    [14970.03, 14970],
  ])('rounds %d to %d', (value, rounded) => {
    expect(roundHalfAway(value)).toBe(rounded);
  });

  it.each([NaN, Infinity, -Infinity])('refuses %d', (value) => {
    expect(() => roundHalfAway(value)).toThrow(RangeError);
  });
});

describe('divTrunc', () => {
  it.each([
    [60, 20, 3],
    [60, 15, 4],
    [13058, 2, 6529],
    [-7, 2, -3],
    [7, -2, -3],
  ])('%d / %d is %d', (a, b, q) => {
    expect(divTrunc(a, b)).toBe(q);
  });
});
