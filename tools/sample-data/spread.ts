import type { Random } from './random.ts';

export interface Ends {
  largest: string;
  largestCount: number;
  smallest: string;
  smallestCount: number;
}

// Splits a total over the provinces by their weights, each jittered by up to ±jitter, keeping
// the sum exact (largest remainders). With ends given, those two provinces take their fixed
// counts and the others share the rest; every other count must fall strictly between them.
export function spreadTotal(
  total: number,
  names: readonly string[],
  weights: Record<string, number>,
  random: Random,
  jitter: number,
  ends?: Ends,
): Record<string, number> {
  const fixed = new Map<string, number>();
  if (ends) {
    fixed.set(ends.largest, ends.largestCount);
    fixed.set(ends.smallest, ends.smallestCount);
  }
  const free = names.filter((name) => !fixed.has(name));
  const rest = total - [...fixed.values()].reduce((sum, n) => sum + n, 0);
  const shares = free.map((name) => weights[name] * (1 + jitter * (2 * random.next() - 1)));
  const shareSum = shares.reduce((sum, w) => sum + w, 0);
  const exact = shares.map((w) => (rest * w) / shareSum);
  const counts = exact.map(Math.floor);
  let missing = rest - counts.reduce((sum, n) => sum + n, 0);
  const byRemainder = exact
    .map((x, i) => [x - counts[i], i])
    .sort((a, b) => b[0] - a[0] || a[1] - b[1]);
  for (const [, i] of byRemainder) {
    if (missing-- <= 0) break;
    counts[i]++;
  }
  const result: Record<string, number> = {};
  for (const name of names) {
    const n = fixed.get(name) ?? counts[free.indexOf(name)];
    if (ends && !fixed.has(name) && (n <= ends.smallestCount || n >= ends.largestCount)) {
      throw new Error(`${name}: ${n} falls outside the fixed ends`);
    }
    result[name] = n;
  }
  return result;
}
