import type { Random } from './random.ts';
import type { ScoreFigures } from './shipped.ts';

// Where the normal body ends and the stretched tails begin, in standard deviations.
const bodyEdge = 2;

export interface ScoreLists {
  national: number[];
  pools: Record<string, number[]>;
}

// Sorted integer scores for every province: stratified draws (so they come out sorted and
// smooth) from a normal body whose tails are stretched or squeezed linearly so that the most
// extreme draw stays inside the year's lowest and highest score; one candidate somewhere then
// holds each of those two, once.
export function scoreLists(
  figures: ScoreFigures,
  sizes: Record<string, number>,
  shifts: Record<string, number>,
  random: Random,
): ScoreLists {
  const names = Object.keys(sizes);
  const shiftValues = names.map((name) => shifts[name]);
  // Each draw stays in the middle half of its stratum, so no draw lies beyond this one.
  const extreme = -inverseNormal(0.25 / Math.max(...names.map((name) => sizes[name])));
  const lowStretch =
    ((figures.lowest + 1 - figures.mean - Math.min(...shiftValues)) / figures.spread + bodyEdge) /
    (bodyEdge - extreme);
  const highStretch =
    ((figures.highest - 1 - figures.mean - Math.max(...shiftValues)) / figures.spread - bodyEdge) /
    (extreme - bodyEdge);
  if (!(lowStretch > 0 && highStretch > 0)) throw new Error('score range too narrow for its body');

  const shape = (z: number) => {
    if (z < -bodyEdge) return -bodyEdge + (z + bodyEdge) * lowStretch;
    if (z > bodyEdge) return bodyEdge + (z - bodyEdge) * highStretch;
    return z;
  };
  const pools: Record<string, number[]> = {};
  for (const name of names) {
    const n = sizes[name];
    const centre = figures.mean + shifts[name];
    pools[name] = Array.from({ length: n }, (_, i) => {
      const z = inverseNormal((i + 0.25 + 0.5 * random.next()) / n);
      const score = Math.round(centre + figures.spread * shape(z));
      return Math.min(figures.highest - 1, Math.max(figures.lowest + 1, score));
    });
  }
  pools[random.pick(names)][0] = figures.lowest;
  const top = pools[random.pick(names)];
  top[top.length - 1] = figures.highest;
  return { national: mergeSorted(names.map((name) => pools[name])), pools };
}

export function mergeSorted(lists: number[][]): number[] {
  return lists.flat().sort((a, b) => a - b);
}

// Acklam's rational approximation of the standard normal quantile (relative error < 1.2e-9).
export function inverseNormal(p: number): number {
  const a = [
    -39.69683028665376, 220.9460984245205, -275.9285104469687, 138.357751867269, -30.66479806614716,
    2.506628277459239,
  ];
  const b = [
    -54.47609879822406, 161.5858368580409, -155.6989798598866, 66.80131188771972,
    -13.28068155288572,
  ];
  const c = [
    -0.007784894002430293, -0.3223964580411365, -2.400758277161838, -2.549732539343734,
    4.374664141464968, 2.938163982698783,
  ];
  const d = [0.007784695709041462, 0.3224671290700398, 2.445134137142996, 3.754408661907416];
  const low = 0.02425;
  if (p < low) {
    const q = Math.sqrt(-2 * Math.log(p));
    return (
      (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
      ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1)
    );
  }
  if (p > 1 - low) return -inverseNormal(1 - p);
  const q = p - 0.5;
  const r = q * q;
  return (
    ((((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q) /
    (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1)
  );
}
