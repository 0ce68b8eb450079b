import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { rankOf } from './rankOf';

describe('rankOf', () => {
  it.each([
    [[1, 2, 2, 3], 2, 2],
    [[1, 2, 2, 3], 1, 4],
    [[1, 2, 2, 3], 3, 1],
    [[1, 2, 2, 3], 4, 1],
    [[1, 2, 2, 3], 0, 5],
    [[], 7, 1],
    [[], -7, 1],
  ])('over %j, score %d ranks %d', (list, score, rank) => {
    expect(rankOf(list, score)).toBe(rank);
  });

  it('is 1 plus the count of strictly higher entries', () => {
    fc.assert(
      fc.property(
        fc.array(fc.integer({ min: -50, max: 50 }), { maxLength: 200 }),
        fc.integer({ min: -60, max: 60 }),
        (values, score) => {
          const list = [...values].sort((a, b) => a - b);
          expect(rankOf(list, score)).toBe(1 + list.filter((v) => v > score).length);
        },
      ),
    );
  });
});
