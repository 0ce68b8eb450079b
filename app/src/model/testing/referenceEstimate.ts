import { hasModel, type ExamData, type ScoredYearModel, type YearModel } from '../examData';
import { rankOf } from '../rankOf';
import { clamp, roundHalfAway } from '../rounding';
import type { YearEstimate } from '../estimateRanks';
import type { ScoreSheet } from '../scoreSheet';

// estimateRanks written step by step as the rules give it, reading the document afresh on
// every call. The tests and the benchmark hold the planned version against it.
export function referenceEstimateRanks(sheet: ScoreSheet, quota: string): YearEstimate[] {
  const { data } = sheet;
  const past = data.years.map((year) => pastYearEstimate(sheet, year[quota]));
  const last = data.forecast != null ? forecastEstimate(data, quota, past) : averagedEstimate(past);
  return [...past, last];
}

function pastYearEstimate(sheet: ScoreSheet, model: YearModel): YearEstimate {
  const estimate: YearEstimate = new Map();
  if (!hasModel(model)) {
    return estimate;
  }
  const score = roundHalfAway(rawScore(sheet, model));
  estimate.set('score', score);
  estimate.set('country', rankOf(model.national, score));
  for (const province in model.pools) {
    estimate.set(province, rankOf(model.pools[province], score));
  }
  return estimate;
}

function rawScore(sheet: ScoreSheet, model: ScoredYearModel): number {
  const { counts } = sheet.data;
  const { tables } = model;
  if (tables != null) {
    let total = model.base as number;
    for (let s = 0; s < counts.length; s++) {
      const [correct, wrong] = sheet.tallies[s];
      total += tables[s][3 * correct - wrong + counts[s]];
    }
    return total;
  }
  const beta = model.beta as readonly number[];
  let total = beta[0];
  for (let s = 0; s < counts.length; s++) {
    total += sheet.subjectPercent(s) * beta[s + 1];
  }
  return total;
}

// Each province's share of candidates ahead is the mean over both past years; the national rank
// comes from the unrounded expected counts, not from the provincial ranks.
function forecastEstimate(data: ExamData, quota: string, past: YearEstimate[]): YearEstimate {
  const first = past[0];
  const last = past[past.length - 1];
  const expected = (data.forecast as NonNullable<ExamData['forecast']>).pools[quota];
  const estimate: YearEstimate = new Map();
  estimate.set(
    'score',
    roundHalfAway(((first.get('score') as number) + (last.get('score') as number)) / 2),
  );
  const pools = data.years.map((year) => (year[quota] as ScoredYearModel).pools);
  let ahead = 0;
  let total = 0;
  for (const province of data.provinces) {
    const n = expected[province];
    let share = 0;
    for (let i = 0; i < past.length; i++) {
      share += ((past[i].get(province) as number) - 1) / pools[i][province].length / 2;
    }
    const x = n * share;
    estimate.set(province, clamp(1 + roundHalfAway(x), 1, n));
    ahead += x;
    total += n;
  }
  estimate.set('country', clamp(1 + roundHalfAway(ahead), 1, total));
  return estimate;
}

// Without a forecast every value is the rounded mean of the two years', in the first year's order.
function averagedEstimate(past: YearEstimate[]): YearEstimate {
  const first = past[0];
  const last = past[past.length - 1];
  const estimate: YearEstimate = new Map();
  for (const [key, value] of first) {
    const other = last.get(key);
    if (other !== undefined) {
      estimate.set(key, roundHalfAway((value + other) / 2));
    }
  }
  return estimate;
}
