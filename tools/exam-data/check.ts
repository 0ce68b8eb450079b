import {
  BEST_WEIGHTED_TOTAL,
  ESTIMATE_KEYS,
  FORECAST_KEYS,
  LINK_KEYS,
  OPTION_COUNT,
  PASS_MARKS,
  PAST_YEAR_COUNT,
  PROVINCE_COUNT,
  QUESTION_COUNT,
  SUBJECT_COUNT,
  SUBJECT_WORTH,
  TOP_LEVEL_KEYS,
  YEAR_MODEL_KEYS,
} from '../../app/src/model/examData.ts';
import { hasLooseEnds, nameReading, quotedName } from './names.ts';
import { element, member } from './path.ts';

// Every rule the page relies on without checking it, so that a broken document is refused at
// build time instead of failing in front of a candidate. Returns one message per fault, each
// starting with the path of the field it concerns. Names from the data are looked up as own
// members only: `constructor` or `__proto__` is a province like any other.
export function checkDocument(document: unknown): string[] {
  const problems: string[] = [];
  const report = (path: string, message: string) => problems.push(`${path}: ${message}`);

  if (!isObject(document)) {
    report('document', 'must be a JSON object');
    return problems;
  }
  knownMembers(document, TOP_LEVEL_KEYS, '', report);
  const required = (key: string) => {
    if (has(document, key)) return true;
    report(key, 'is missing');
    return false;
  };

  if (required('demo') && typeof document.demo !== 'boolean') {
    report('demo', 'must be true or false');
  }
  if (has(document, 'practice') && typeof document.practice !== 'boolean') {
    report('practice', 'must be true or false');
  }
  if (has(document, 'version') && typeof document.version !== 'string') {
    report('version', 'must be a string');
  }
  if (required('links')) checkLinks(document.links, report);

  const subjects = required('subjects') ? stringList(document.subjects, 'subjects', report) : null;
  if (subjects) expectLength(subjects, SUBJECT_COUNT, 'subjects', report);
  const counts = required('counts') ? checkCounts(document.counts, report) : null;
  if (required('weights')) checkWeights(document.weights, report);

  const provinces = required('provinces') ? checkProvinces(document.provinces, report) : null;
  const quotas = required('quotas') ? checkQuotas(document.quotas, report) : null;

  if (required('bank')) checkBank(document.bank, report);
  if (has(document, 'explanations') && document.explanations !== null) {
    const explanations = stringList(document.explanations, 'explanations', report);
    if (explanations) expectLength(explanations, QUESTION_COUNT, 'explanations', report);
  }

  const hasForecast = has(document, 'forecast');
  if (required('years')) {
    checkYears(document.years, { counts, provinces, quotas, hasForecast }, report);
  }
  if (hasForecast) checkForecast(document.forecast, provinces, quotas, report);
  return problems;
}

type Report = (path: string, message: string) => void;

interface YearContext {
  counts: number[] | null;
  provinces: string[] | null;
  quotas: string[] | null;
  hasForecast: boolean;
}

/** The lowest and highest raw score a complete sheet can reach under a model. */
interface Reach {
  lowest: number;
  highest: number;
}

function checkLinks(links: unknown, report: Report) {
  if (!isObject(links)) return report('links', 'must be an object');
  knownMembers(links, LINK_KEYS, 'links', report);
  for (const key of LINK_KEYS) if (!has(links, key)) report(`links.${key}`, 'is missing');
  for (const [key, value] of Object.entries(links)) {
    if (typeof value !== 'string') report(member('links', key), 'must be a string');
  }
  // The report card opens it, and the page's outside addresses are all https.
  const services = links.services;
  if (typeof services === 'string' && services !== '' && !isHttpsAddress(services)) {
    report('links.services', `${JSON.stringify(services)} must be an https address or empty`);
  }
}

function isHttpsAddress(text: string): boolean {
  return URL.canParse(text) && new URL(text).protocol === 'https:';
}

function checkCounts(value: unknown, report: Report): number[] | null {
  const counts = integerList(value, 'counts', report);
  if (!counts) return null;
  expectLength(counts, SUBJECT_COUNT, 'counts', report);
  const sum = counts.reduce((total, n) => total + n, 0);
  if (sum !== QUESTION_COUNT) report('counts', `add up to ${sum}, not ${QUESTION_COUNT}`);
  let usable = true;
  counts.forEach((count, s) => {
    if (count < 1 || SUBJECT_WORTH % count !== 0) {
      report(element('counts', s), `${count} does not divide ${SUBJECT_WORTH}`);
      usable = false;
    }
  });
  return usable ? counts : null;
}

function checkWeights(value: unknown, report: Report) {
  const weights = integerList(value, 'weights', report);
  if (!weights) return;
  expectLength(weights, SUBJECT_COUNT, 'weights', report);
  const sum = weights.reduce((total, w) => total + w, 0);
  const best = 3 * SUBJECT_WORTH;
  if (best * sum !== BEST_WEIGHTED_TOTAL) {
    report(
      'weights',
      `add up to ${sum}, but the weighted score needs ${BEST_WEIGHTED_TOTAL / best}`,
    );
  }
}

function checkProvinces(value: unknown, report: Report): string[] | null {
  const provinces = stringList(value, 'provinces', report);
  if (!provinces) return null;
  expectLength(provinces, PROVINCE_COUNT, 'provinces', report);
  checkNames(provinces, 'provinces', report);
  provinces.forEach((name, i) => {
    const path = element('provinces', i);
    if (ESTIMATE_KEYS.includes(name)) report(path, `"${name}" is reserved`);
    if (isArrayIndex(name)) {
      report(
        path,
        `"${name}" is an integer text, which JavaScript orders before every other key of an ` +
          'object, so the estimate would not list the provinces in the order of pools',
      );
    }
  });
  return provinces;
}

function checkQuotas(value: unknown, report: Report): string[] | null {
  const quotas = stringList(value, 'quotas', report);
  if (!quotas) return null;
  if (quotas.length === 0) report('quotas', 'must name at least one quota');
  checkNames(quotas, 'quotas', report);
  quotas.forEach((name, i) => {
    if (!PASS_MARKS.has(name)) report(element('quotas', i), `${quotedName(name)} has no pass mark`);
  });
  return quotas;
}

// A candidate picks a province or quota by the name on screen and types a province's name to
// choose it: each must show something, be typeable as shown and read unlike every other.
function checkNames(names: string[], path: string, report: Report) {
  const firstByReading = new Map<string, number>();
  names.forEach((name, i) => {
    const at = element(path, i);
    const reading = nameReading(name);
    if (name === '') return report(at, 'is empty');
    if (reading === '') return report(at, `${quotedName(name)} is blank`);
    if (hasLooseEnds(name)) {
      report(
        at,
        `${quotedName(name)} begins or ends with white space or an invisible mark, ` +
          'which a candidate does not type',
      );
    }
    const first = firstByReading.get(reading);
    if (first === undefined) firstByReading.set(reading, i);
    else if (names[first] === name) report(at, `${quotedName(name)} is listed twice`);
    else {
      report(
        at,
        `${quotedName(name)} reads the same as ${element(path, first)} ${quotedName(names[first])}`,
      );
    }
  });
}

function checkBank(value: unknown, report: Report) {
  if (!Array.isArray(value)) return report('bank', 'must be a list');
  expectLength(value, QUESTION_COUNT, 'bank', report);
  value.forEach((row, q) => {
    const path = element('bank', q);
    if (!Array.isArray(row)) return report(path, 'must be a list');
    if (row.length !== OPTION_COUNT + 2) {
      return report(path, `has ${row.length} elements, not ${OPTION_COUNT + 2}`);
    }
    for (let i = 0; i <= OPTION_COUNT; i++) {
      if (typeof row[i] !== 'string') report(element(path, i), 'must be a string');
    }
    checkKey(row[OPTION_COUNT + 1], element(path, OPTION_COUNT + 1), report);
  });
}

function checkKey(key: unknown, path: string, report: Report) {
  const numbers = Array.isArray(key) ? key : [key];
  if (Array.isArray(key) && (key.length < 1 || key.length > 2)) {
    return report(path, `lists ${key.length} keys, not 1 or 2`);
  }
  for (const n of numbers) {
    if (!Number.isInteger(n)) report(path, 'must be an integer or a list of integers');
    else if (n < 1 || n > OPTION_COUNT) report(path, `key ${n} is outside 1 to ${OPTION_COUNT}`);
  }
  if (numbers.length === 2 && numbers[0] === numbers[1]) {
    report(path, `lists key ${numbers[0]} twice; a two-key question needs two different keys`);
  }
}

function checkYears(value: unknown, context: YearContext, report: Report) {
  if (!Array.isArray(value)) return report('years', 'must be a list');
  expectLength(value, PAST_YEAR_COUNT, 'years', report);
  // Per quota, what each year's model can reach, for the 1405 score, their rounded mean.
  const reaches = new Map<string, Reach[]>();
  value.forEach((year, y) => {
    const path = element('years', y);
    if (!isObject(year)) return report(path, 'must be an object');
    for (const quota of context.quotas ?? []) {
      if (!has(year, quota)) report(member(path, quota), 'is missing');
    }
    for (const [quota, model] of Object.entries(year)) {
      const at = member(path, quota);
      if (context.quotas && !context.quotas.includes(quota)) report(at, 'is not a listed quota');
      const reach = checkYearModel(model, at, context, report);
      if (reach) reaches.set(quota, [...(reaches.get(quota) ?? []), reach]);
    }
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

// Sums in the page's order; floating-point addition keeps order, so every raw score a sheet can
// reach lies between the two sums of the extreme terms.
function tableReach(base: number, tables: number[][], counts: number[]): Reach {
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

function linearReach(beta: number[], counts: number[]): Reach {
  let lowest = beta[0];
  let highest = beta[0];
  counts.forEach((count, s) => {
    // A subject's percentage runs from all wrong to all right, and a product keeps that order.
    const ends = [(-count * 100) / (3 * count), (3 * count * 100) / (3 * count)].map(
      (percent) => percent * beta[s + 1],
    );
    lowest += Math.min(...ends);
    highest += Math.max(...ends);
  });
  return { lowest, highest };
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
  let usable = true;
  for (const province of provinces ?? []) {
    if (!has(value, province)) {
      report(member(path, province), 'is missing');
      usable = false;
    }
  }
  const lists: number[][] = [];
  for (const [province, list] of Object.entries(value)) {
    const listPath = member(path, province);
    if (provinces && !provinces.includes(province)) {
      report(listPath, 'is not a listed province');
      usable = false;
    }
    const scores = scoreList(list, listPath, report);
    if (scores && scores.length === 0) report(listPath, 'is empty');
    if (scores) lists.push(scores);
    else usable = false;
  }
  return usable ? lists : null;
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

function checkForecast(
  value: unknown,
  provinces: string[] | null,
  quotas: string[] | null,
  report: Report,
) {
  if (!isObject(value)) return report('forecast', 'must be an object');
  knownMembers(value, FORECAST_KEYS, 'forecast', report);
  for (const key of ['previous', 'attended']) {
    if (!has(value, key)) continue;
    const list = integerList(value[key], `forecast.${key}`, report);
    if (list) expectLength(list, PAST_YEAR_COUNT, `forecast.${key}`, report);
  }
  if (has(value, 'registered')) {
    const registered = value.registered;
    if (!isObject(registered)) {
      report('forecast.registered', 'must be an object');
    } else {
      for (const [province, n] of Object.entries(registered)) {
        const at = member('forecast.registered', province);
        if (provinces && !provinces.includes(province)) report(at, 'is not a listed province');
        if (!Number.isInteger(n)) report(at, 'must be an integer');
      }
    }
  }
  if (!has(value, 'pools')) return report('forecast.pools', 'is missing');
  const pools = value.pools;
  if (!isObject(pools)) return report('forecast.pools', 'must be an object');
  for (const quota of quotas ?? []) {
    if (!has(pools, quota)) report(member('forecast.pools', quota), 'is missing');
  }
  for (const [quota, expected] of Object.entries(pools)) {
    const path = member('forecast.pools', quota);
    if (quotas && !quotas.includes(quota)) report(path, 'is not a listed quota');
    if (!isObject(expected)) {
      report(path, 'must be an object');
      continue;
    }
    for (const province of provinces ?? []) {
      if (!has(expected, province)) report(member(path, province), 'is missing');
    }
    let total = 0n;
    for (const [province, n] of Object.entries(expected)) {
      const at = member(path, province);
      if (provinces && !provinces.includes(province)) report(at, 'is not a listed province');
      if (!Number.isInteger(n)) report(at, 'must be an integer');
      else if ((n as number) < 1) report(at, `${n} candidates; at least 1 is needed`);
      else if (!Number.isSafeInteger(n)) {
        // The estimate adds the counts up; past this they would overflow or lose exactness.
        report(at, `${n} candidates; at most ${Number.MAX_SAFE_INTEGER} can be counted`);
      } else total += BigInt(n as number);
    }
    // The national rank is bounded by their sum, which must stay exact too.
    if (total > BigInt(Number.MAX_SAFE_INTEGER)) {
      report(
        path,
        `its counts add up to ${total} candidates; at most ${Number.MAX_SAFE_INTEGER} can be counted`,
      );
    }
  }
}

function knownMembers(
  object: Record<string, unknown>,
  known: readonly string[],
  path: string,
  report: Report,
) {
  for (const key of Object.keys(object)) {
    if (!known.includes(key)) report(member(path, key), 'is not a known field');
  }
}

/** An ascending list of integers, else null. */
function scoreList(value: unknown, path: string, report: Report): number[] | null {
  const list = integerList(value, path, report);
  if (!list) return null;
  const drop = list.findIndex((n, i) => i > 0 && n < list[i - 1]);
  if (drop > 0) {
    report(element(path, drop), `${list[drop]} follows ${list[drop - 1]}; the list must ascend`);
    return null;
  }
  return list;
}

function integerList(value: unknown, path: string, report: Report): number[] | null {
  return typedList(value, path, report, Number.isInteger, 'an integer');
}

function numberList(value: unknown, path: string, report: Report): number[] | null {
  return typedList(value, path, report, isFiniteNumber, 'a number');
}

function stringList(value: unknown, path: string, report: Report): string[] | null {
  return typedList(value, path, report, (v) => typeof v === 'string', 'a string');
}

// Reports only the first bad element of a list: a score list can hold tens of thousands.
function typedList<T>(
  value: unknown,
  path: string,
  report: Report,
  test: (v: unknown) => boolean,
  what: string,
): T[] | null {
  if (!Array.isArray(value)) {
    report(path, 'must be a list');
    return null;
  }
  const bad = value.findIndex((v) => !test(v));
  if (bad >= 0) {
    report(element(path, bad), `must be ${what}`);
    return null;
  }
  return value as T[];
}

function expectLength(list: unknown[], length: number, path: string, report: Report) {
  if (list.length !== length) report(path, `has ${list.length} entries, not ${length}`);
}

// A canonical integer text below 2³² − 1: a key that objects list first, in numeric order.
function isArrayIndex(name: string): boolean {
  return /^(0|[1-9][0-9]{0,9})$/.test(name) && Number(name) < 2 ** 32 - 1;
}

function has(object: Record<string, unknown>, key: string): boolean {
  return Object.hasOwn(object, key);
}

function isObject(value: unknown): value is Record<string, unknown> {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

function isFiniteNumber(value: unknown): value is number {
  return typeof value === 'number' && Number.isFinite(value);
}
