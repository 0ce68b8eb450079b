import { hasModel, type ExamData, type YearModel } from './examData';
import { rankOf } from './rankOf';
import { clamp, roundHalfAway } from './rounding';
import type { ScoreSheet } from './scoreSheet';

/**
 * "score", "country" and one rank per province, in insertion order; empty when the column has
 * no estimate.
 */
export type YearEstimate = Map<string, number>;

/**
 * The score, national and provincial ranks for 1403 and 1404, then the 1405 estimate. What the
 * estimate needs of the document is laid out on the first call for the document and quota and
 * kept with the document object, which is never changed; the tallies are read on every call.
 */
export function estimateRanks(sheet: ScoreSheet, quota: string): YearEstimate[] {
  const plan = planFor(sheet.data, quota);
  const { years, ranks } = plan;
  const past: YearEstimate[] = new Array(years.length + 1);
  for (let i = 0; i < years.length; i++) {
    past[i] = pastYearEstimate(sheet, years[i], ranks[i]);
  }
  const first = past[0];
  const last = past[years.length - 1];
  past[years.length] =
    plan.forecast !== null
      ? forecastEstimate(plan.forecast, first, last, ranks)
      : averagedEstimate(plan.average, first, last, ranks);
  return past;
}

// The plan of a document and quota: the lists in the order the estimate takes them, and where
// each province stands in each year, in place of walks over `pools` and lookups by name.

/** One past year's model for the quota; null when the year has no estimate. */
interface YearPlan {
  readonly tables: readonly (readonly number[])[] | null;
  readonly base: number;
  readonly beta: readonly number[];
  readonly national: readonly number[];
  /** The provinces in the key order of `pools`, and their lists. */
  readonly names: readonly string[];
  readonly lists: readonly (readonly number[])[];
}

interface ForecastPlan {
  /** `provinces` in order, with the expected count of each. */
  readonly names: readonly string[];
  readonly expected: readonly number[];
  /** Per year, each province's place in that year's `names` and the length of its list. */
  readonly places: readonly (readonly number[])[];
  readonly sizes: readonly (readonly number[])[];
}

interface AveragePlan {
  /** The first year's provinces, each with its place in the last year, or -1 where it has none. */
  readonly names: readonly string[];
  readonly places: readonly number[];
}

interface QuotaPlan {
  readonly years: readonly (YearPlan | null)[];
  /**
   * Scratch of the call at hand: each year's provincial ranks in the order of its `names`,
   * written before they are read, so that a call allocates little besides the maps it returns.
   */
  readonly ranks: number[][];
  readonly forecast: ForecastPlan | null;
  readonly average: AveragePlan;
}

const plans = new WeakMap<ExamData, Map<string, QuotaPlan>>();

function planFor(data: ExamData, quota: string): QuotaPlan {
  let byQuota = plans.get(data);
  if (byQuota === undefined) {
    byQuota = new Map();
    plans.set(data, byQuota);
  }
  let plan = byQuota.get(quota);
  if (plan === undefined) {
    plan = makePlan(data, quota);
    byQuota.set(quota, plan);
  }
  return plan;
}

function makePlan(data: ExamData, quota: string): QuotaPlan {
  const years = data.years.map((year) => yearPlan(year[quota]));
  const first = years[0];
  const last = years[years.length - 1];
  const names = first?.names ?? [];
  const average = { names, places: names.map((name) => last?.names.indexOf(name) ?? -1) };
  let forecast: ForecastPlan | null = null;
  if (data.forecast != null) {
    const counts = data.forecast.pools[quota];
    const provinces = data.provinces;
    const places = years.map((year) => provinces.map((name) => year?.names.indexOf(name) ?? -1));
    forecast = {
      names: provinces,
      expected: provinces.map((name) => counts[name]),
      places,
      sizes: years.map((year, i) => places[i].map((k) => year?.lists[k]?.length ?? NaN)),
    };
  }
  const ranks = years.map((year) => new Array<number>(year?.names.length ?? 0).fill(NaN));
  return { years, ranks, forecast, average };
}

function yearPlan(model: YearModel): YearPlan | null {
  if (!hasModel(model)) {
    return null;
  }
  const names = Object.keys(model.pools);
  return {
    tables: model.tables ?? null,
    base: model.base as number,
    beta: model.beta as readonly number[],
    national: model.national,
    names,
    lists: names.map((name) => model.pools[name]),
  };
}

function pastYearEstimate(sheet: ScoreSheet, year: YearPlan | null, ranks: number[]): YearEstimate {
  const estimate: YearEstimate = new Map();
  if (year === null) {
    return estimate;
  }
  const score = roundHalfAway(rawScore(sheet, year));
  estimate.set('score', score);
  estimate.set('country', rankOf(year.national, score));
  const { names, lists } = year;
  for (let k = 0; k < names.length; k++) {
    const rank = rankOf(lists[k], score);
    ranks[k] = rank;
    estimate.set(names[k], rank);
  }
  return estimate;
}

function rawScore(sheet: ScoreSheet, year: YearPlan): number {
  const { counts } = sheet.data;
  const { tallies } = sheet;
  const { tables } = year;
  if (tables !== null) {
    let total = year.base;
    for (let s = 0; s < counts.length; s++) {
      const tally = tallies[s];
      total += tables[s][3 * tally[0] - tally[1] + counts[s]];
    }
    return total;
  }
  const { beta } = year;
  let total = beta[0];
  for (let s = 0; s < counts.length; s++) {
    total += sheet.subjectPercent(s) * beta[s + 1];
  }
  return total;
}

// Each province's share of candidates ahead is the mean over both past years; the national rank
// comes from the unrounded expected counts, not from the provincial ranks.
function forecastEstimate(
  plan: ForecastPlan,
  first: YearEstimate,
  last: YearEstimate,
  ranks: number[][],
): YearEstimate {
  const estimate: YearEstimate = new Map();
  estimate.set(
    'score',
    roundHalfAway(((first.get('score') as number) + (last.get('score') as number)) / 2),
  );
  const { names, expected, places, sizes } = plan;
  let ahead = 0;
  let total = 0;
  for (let p = 0; p < names.length; p++) {
    const n = expected[p];
    let share = 0;
    for (let i = 0; i < ranks.length; i++) {
      share += (ranks[i][places[i][p]] - 1) / sizes[i][p] / 2;
    }
    const x = n * share;
    estimate.set(names[p], clamp(1 + roundHalfAway(x), 1, n));
    ahead += x;
    total += n;
  }
  estimate.set('country', clamp(1 + roundHalfAway(ahead), 1, total));
  return estimate;
}

// Without a forecast every value is the rounded mean of the two years', in the first year's order.
function averagedEstimate(
  plan: AveragePlan,
  first: YearEstimate,
  last: YearEstimate,
  ranks: number[][],
): YearEstimate {
  const estimate: YearEstimate = new Map();
  if (first.size === 0 || last.size === 0) {
    return estimate;
  }
  const mean = (a: number, b: number) => roundHalfAway((a + b) / 2);
  estimate.set('score', mean(first.get('score') as number, last.get('score') as number));
  estimate.set('country', mean(first.get('country') as number, last.get('country') as number));
  const firstRanks = ranks[0];
  const lastRanks = ranks[ranks.length - 1];
  const { names, places } = plan;
  for (let k = 0; k < names.length; k++) {
    const place = places[k];
    if (place >= 0) {
      estimate.set(names[k], mean(firstRanks[k], lastRanks[place]));
    }
  }
  return estimate;
}
