import type { TableFigures } from './shipped.ts';

export interface ScoreTables {
  base: number;
  tables: number[][];
}

// Every subject gets the same concave curve, scaled by its weight, through the raw scores of
// the uniform sheets; the base then puts the blank sheet exactly on its figure.
export function scoreTables(
  figures: TableFigures,
  counts: number[],
  weights: number[],
  length = 81,
): ScoreTables {
  const span = figures.perfect - figures.allWrong;
  const curve = monotoneCurve([
    [0, 0],
    [0.25, (figures.blank - figures.allWrong) / span],
    [0.4, (figures.fifth - figures.allWrong) / span],
    [1, 1],
  ]);
  const weightSum = weights.reduce((sum, w) => sum + w, 0);
  const tables = counts.map((count, s) => {
    const top = 4 * count;
    const share = (span * weights[s]) / weightSum;
    const entries = Array.from({ length: top + 1 }, (_, k) => hundredths(share * curve(k / top)));
    while (entries.length < length) entries.push(entries[top]);
    return entries;
  });
  const blankSum = tables.reduce((sum, table, s) => sum + table[counts[s]], 0);
  return { base: hundredths(figures.blank - blankSum), tables };
}

function hundredths(x: number): number {
  return Math.round(x * 100) / 100;
}

// Monotone cubic interpolation (Fritsch and Carlson) through the given points.
export function monotoneCurve(points: [number, number][]): (x: number) => number {
  const n = points.length;
  const slopes = points.slice(1).map(([x, y], i) => (y - points[i][1]) / (x - points[i][0]));
  const tangents = points.map((_, i) => {
    if (i === 0) return slopes[0];
    if (i === n - 1) return slopes[n - 2];
    const [left, right] = [slopes[i - 1], slopes[i]];
    return left * right <= 0 ? 0 : (2 * left * right) / (left + right);
  });
  return (x) => {
    let i = 0;
    while (i < n - 2 && x > points[i + 1][0]) i++;
    const [x0, y0] = points[i];
    const [x1, y1] = points[i + 1];
    const h = x1 - x0;
    const t = (x - x0) / h;
    const t2 = t * t;
    const t3 = t2 * t;
    return (
      (2 * t3 - 3 * t2 + 1) * y0 +
      (t3 - 2 * t2 + t) * h * tangents[i] +
      (-2 * t3 + 3 * t2) * y1 +
      (t3 - t2) * h * tangents[i + 1]
    );
  };
}
