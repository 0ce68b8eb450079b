// What raw score a complete sheet can reach under a year's model, so that a model whose scores
// overflow is refused before a candidate meets it.
import { subjectPercent } from '../../../app/src/model/scoreSheet.ts';

/** The lowest and highest raw score a complete sheet can reach under a model. */
export interface Reach {
  lowest: number;
  highest: number;
}

// Sums in the page's order; floating-point addition keeps order, so every raw score a sheet can
// reach lies between the two sums of the extreme terms.
export function tableReach(base: number, tables: number[][], counts: number[]): Reach {
  let lowest = base;
  let highest = base;
  counts.forEach((count, s) => {
    // A complete tally indexes 0 to 4 × count.
    const reachable = tables[s].slice(0, 4 * count + 1);
    lowest += Math.min(...reachable);
    highest += Math.max(...reachable);
  });
  return { lowest, highest };
}

export function linearReach(beta: number[], counts: number[]): Reach {
  let lowest = beta[0];
  let highest = beta[0];
  counts.forEach((count, s) => {
    // A subject's percentage runs from all wrong to all right, and a product keeps that order.
    const ends = [subjectPercent(0, count, count), subjectPercent(count, 0, count)].map(
      (percent) => percent * beta[s + 1],
    );
    lowest += Math.min(...ends);
    highest += Math.max(...ends);
  });
  return { lowest, highest };
}
