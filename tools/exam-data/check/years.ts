// The past years: per quota a score model and the scores of that year's candidates, nationally
// and by province.
import {
  PAST_YEAR_COUNT,
  SUBJECT_COUNT,
  YEAR_MODEL_KEYS,
} from '../../../app/src/model/examData.ts';
import { element, member } from '../path.ts';
import { expectLength, isFiniteNumber, numberList, scoreList } from './lists.ts';
import { has, isObject, keyedBy, knownMembers } from './members.ts';
import { linearReach, tableReach, type Reach } from './reach.ts';
import type { Report } from './report.ts';

/** What the years are checked against; null where that part of the document is unusable. */
export interface YearContext {
  counts: number[] | null;
  provinces: string[] | null;
  quotas: string[] | null;
  hasForecast: boolean;
}

export function checkYears(value: unknown, context: YearContext, report: Report) {
  if (!Array.isArray(value)) return report('years', 'must be a list');
  expectLength(value, PAST_YEAR_COUNT, 'years', report);
  // Per quota, what each year's model can reach, for the 1405 score, their rounded mean.
  const reaches = new Map<string, Reach[]>();
  value.forEach((year, y) => {
    const path = element('years', y);
    if (!isObject(year)) return report(path, 'must be an object');
    keyedBy(year, context.quotas, 'quota', path, report, (model, at, quota) => {
      const reach = checkYearModel(model, at, context, report);
      if (reach) reaches.set(quota, [...(reaches.get(quota) ?? []), reach]);
    });
  });
  for (const [quota, [first, last, ...more]] of reaches) {
    if (!last || more.length > 0) continue;
    if (!Number.isFinite(first.highest + last.highest)) {
      report(
        member(element('years', 1), quota),
        'its highest possible score and that of years[0] overflow to Infinity when added ' +
          'for the 1405 score',
      );
    }
    if (!Number.isFinite(first.lowest + last.lowest)) {
      report(
        member(element('years', 1), quota),
        'its lowest possible score and that of years[0] overflow to -Infinity when added ' +
          'for the 1405 score',
      );
    }
  }
}

function checkYearModel(
  model: unknown,
  path: string,
  context: YearContext,
  report: Report,
): Reach | null {
  if (!isObject(model)) {
    report(path, 'must be an object');
    return null;
  }
  if (Object.keys(model).length === 0) {
    if (context.hasForecast) {
      report(path, 'is empty, which only a document without forecast allows');
    }
    return null;
  }
  knownMembers(model, YEAR_MODEL_KEYS, path, report);

  let reach: Reach | null = null;
  if (has(model, 'tables') && model.tables !== null) {
    const tables = checkTables(model.tables, member(path, 'tables'), context.counts, report);
    let base: number | null = null;
    if (!has(model, 'base')) report(member(path, 'base'), 'is missing');
    else if (!isFiniteNumber(model.base)) report(member(path, 'base'), 'must be a number');
    else base = model.base;
    if (tables && base !== null && context.counts) {
      reach = tableReach(base, tables, context.counts);
    }
  } else if (!has(model, 'beta')) {
    report(path, 'has neither tables nor beta');
  } else {
    const beta = numberList(model.beta, member(path, 'beta'), report);
    if (beta) expectLength(beta, SUBJECT_COUNT + 1, member(path, 'beta'), report);
    if (beta && beta.length === SUBJECT_COUNT + 1 && context.counts) {
      reach = linearReach(beta, context.counts);
    }
  }
  if (reach && !Number.isFinite(reach.highest)) {
    report(path, `its highest possible raw score overflows to ${reach.highest}`);
  }
  if (reach && !Number.isFinite(reach.lowest)) {
    report(path, `its lowest possible raw score overflows to ${reach.lowest}`);
  }

  const nationalPath = member(path, 'national');
  let national: number[] | null = null;
  if (!has(model, 'national')) report(nationalPath, 'is missing');
  else national = scoreList(model.national, nationalPath, report);
  if (!has(model, 'pools')) {
    report(member(path, 'pools'), 'is missing');
    return null;
  }
  const pools = checkPools(model.pools, member(path, 'pools'), context.provinces, report);
  if (national && pools) checkMerge(national, pools, nationalPath, report);
  return reach && Number.isFinite(reach.highest) && Number.isFinite(reach.lowest) ? reach : null;
}

function checkTables(
  value: unknown,
  path: string,
  counts: number[] | null,
  report: Report,
): number[][] | null {
  if (!Array.isArray(value)) {
    report(path, 'must be a list');
    return null;
  }
  expectLength(value, SUBJECT_COUNT, path, report);
  let usable = value.length === SUBJECT_COUNT;
  value.forEach((table, s) => {
    const list = numberList(table, element(path, s), report);
    const count = counts?.[s];
    if (list && count !== undefined && list.length < 4 * count + 1) {
      report(element(path, s), `has ${list.length} numbers, fewer than ${4 * count + 1}`);
      usable = false;
    }
    if (!list) usable = false;
  });
  return usable ? (value as number[][]) : null;
}

/** The pools' lists by province when every one of them is usable, else null. */
function checkPools(
  value: unknown,
  path: string,
  provinces: string[] | null,
  report: Report,
): number[][] | null {
  if (!isObject(value)) {
    report(path, 'must be an object');
    return null;
  }
  const lists: number[][] = [];
  let usable = true;
  const exact = keyedBy(value, provinces, 'province', path, report, (list, listPath) => {
    const scores = scoreList(list, listPath, report);
    if (scores && scores.length === 0) report(listPath, 'is empty');
    if (scores) lists.push(scores);
    else usable = false;
  });
  return exact && usable ? lists : null;
}

// National and provincial ranks must count the same candidates.
function checkMerge(national: number[], lists: number[][], path: string, report: Report) {
  const merged = Float64Array.from(lists.flat()).sort();
  if (merged.length !== national.length) {
    return report(
      path,
      `has ${national.length} entries, but its province lists hold ${merged.length}; ` +
        'it must be their merge',
    );
  }
  const i = national.findIndex((score, k) => score !== merged[k]);
  if (i >= 0) {
    report(
      element(path, i),
      `${national[i]}, but the merge of the province lists has ${merged[i]} there`,
    );
  }
}
