import {
  BEST_WEIGHTED_TOTAL,
  ESTIMATE_KEYS,
  LINK_KEYS,
  OPTION_COUNT,
  PASS_MARKS,
  PAST_YEAR_COUNT,
  PROVINCE_COUNT,
  QUESTION_COUNT,
  SUBJECT_COUNT,
  SUBJECT_WORTH,
  TOP_LEVEL_KEYS,
} from '../../app/src/model/examData.ts';

// Every rule the page relies on without checking it, so that a broken document is refused at
// build time instead of failing in front of a candidate. Returns one message per fault, each
// starting with the path of the field it concerns.
export function checkDocument(document: unknown): string[] {
  const problems: string[] = [];
  const report = (path: string, message: string) => problems.push(`${path}: ${message}`);

  if (!isObject(document)) {
    report('document', 'must be a JSON object');
    return problems;
  }
  for (const key of Object.keys(document)) {
    if (!(TOP_LEVEL_KEYS as readonly string[]).includes(key)) report(key, 'is not a known field');
  }
  const required = (key: string) => {
    if (key in document) return true;
    report(key, 'is missing');
    return false;
  };

  if (required('demo') && typeof document.demo !== 'boolean') {
    report('demo', 'must be true or false');
  }
  if ('practice' in document && typeof document.practice !== 'boolean') {
    report('practice', 'must be true or false');
  }
  if ('version' in document && typeof document.version !== 'string') {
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
  if ('explanations' in document && document.explanations !== null) {
    const explanations = stringList(document.explanations, 'explanations', report);
    if (explanations) expectLength(explanations, QUESTION_COUNT, 'explanations', report);
  }

  const hasForecast = 'forecast' in document;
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

function checkLinks(links: unknown, report: Report) {
  if (!isObject(links)) return report('links', 'must be an object');
  for (const key of LINK_KEYS) if (!(key in links)) report(`links.${key}`, 'is missing');
  for (const [key, value] of Object.entries(links)) {
    if (typeof value !== 'string') report(member('links', key), 'must be a string');
  }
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
      report(`counts[${s}]`, `${count} does not divide ${SUBJECT_WORTH}`);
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
  if (3 * SUBJECT_WORTH * sum !== BEST_WEIGHTED_TOTAL) {
    report(
      'weights',
      `add up to ${sum}, but the weighted score needs ${BEST_WEIGHTED_TOTAL / (3 * SUBJECT_WORTH)}`,
    );
  }
}

function checkProvinces(value: unknown, report: Report): string[] | null {
  const provinces = stringList(value, 'provinces', report);
  if (!provinces) return null;
  expectLength(provinces, PROVINCE_COUNT, 'provinces', report);
  const seen = new Set<string>();
  provinces.forEach((name, i) => {
    if (seen.has(name)) report(`provinces[${i}]`, `"${name}" is listed twice`);
    if (ESTIMATE_KEYS.includes(name)) report(`provinces[${i}]`, `"${name}" is reserved`);
    seen.add(name);
  });
  return provinces;
}

function checkQuotas(value: unknown, report: Report): string[] | null {
  const quotas = stringList(value, 'quotas', report);
  if (!quotas) return null;
  if (quotas.length === 0) report('quotas', 'must name at least one quota');
  quotas.forEach((name, i) => {
    if (!PASS_MARKS.has(name)) report(`quotas[${i}]`, `"${name}" has no pass mark`);
    if (quotas.indexOf(name) !== i) report(`quotas[${i}]`, `"${name}" is listed twice`);
  });
  return quotas;
}

function checkBank(value: unknown, report: Report) {
  if (!Array.isArray(value)) return report('bank', 'must be a list');
  expectLength(value, QUESTION_COUNT, 'bank', report);
  value.forEach((row, q) => {
    const path = `bank[${q}]`;
    if (!Array.isArray(row)) return report(path, 'must be a list');
    if (row.length !== OPTION_COUNT + 2) {
      return report(path, `has ${row.length} elements, not ${OPTION_COUNT + 2}`);
    }
    for (let i = 0; i <= OPTION_COUNT; i++) {
      if (typeof row[i] !== 'string') report(`${path}[${i}]`, 'must be a string');
    }
    checkKey(row[OPTION_COUNT + 1], `${path}[${OPTION_COUNT + 1}]`, report);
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
}

function checkYears(value: unknown, context: YearContext, report: Report) {
  if (!Array.isArray(value)) return report('years', 'must be a list');
  expectLength(value, PAST_YEAR_COUNT, 'years', report);
  value.forEach((year, y) => {
    const path = `years[${y}]`;
    if (!isObject(year)) return report(path, 'must be an object');
    for (const quota of context.quotas ?? []) {
      if (!(quota in year)) report(member(path, quota), 'is missing');
    }
    for (const [quota, model] of Object.entries(year)) {
      checkYearModel(model, member(path, quota), context, report);
    }
  });
}

function checkYearModel(model: unknown, path: string, context: YearContext, report: Report) {
  if (!isObject(model)) return report(path, 'must be an object');
  if (Object.keys(model).length === 0) {
    if (context.hasForecast) {
      report(path, 'is empty, which only a document without forecast allows');
    }
    return;
  }
  if (model.tables !== undefined && model.tables !== null) {
    checkTables(model.tables, `${path}.tables`, context.counts, report);
    if (!('base' in model)) report(`${path}.base`, 'is missing');
    else if (!isFiniteNumber(model.base)) report(`${path}.base`, 'must be a number');
  } else if (!('beta' in model)) {
    report(path, 'has neither tables nor beta');
  } else {
    const beta = numberList(model.beta, `${path}.beta`, report);
    if (beta) expectLength(beta, SUBJECT_COUNT + 1, `${path}.beta`, report);
  }
  if (!('national' in model)) report(`${path}.national`, 'is missing');
  else scoreList(model.national, `${path}.national`, report);
  if (!('pools' in model)) return report(`${path}.pools`, 'is missing');
  checkPools(model.pools, `${path}.pools`, context.provinces, report);
}

function checkTables(value: unknown, path: string, counts: number[] | null, report: Report) {
  if (!Array.isArray(value)) return report(path, 'must be a list');
  expectLength(value, SUBJECT_COUNT, path, report);
  value.forEach((table, s) => {
    const list = numberList(table, `${path}[${s}]`, report);
    const count = counts?.[s];
    if (list && count !== undefined && list.length < 4 * count + 1) {
      report(`${path}[${s}]`, `has ${list.length} numbers, fewer than ${4 * count + 1}`);
    }
  });
}

function checkPools(value: unknown, path: string, provinces: string[] | null, report: Report) {
  if (!isObject(value)) return report(path, 'must be an object');
  for (const province of provinces ?? []) {
    if (!(province in value)) report(member(path, province), 'is missing');
  }
  for (const [province, list] of Object.entries(value)) {
    const listPath = member(path, province);
    if (provinces && !provinces.includes(province)) report(listPath, 'is not a listed province');
    const scores = scoreList(list, listPath, report);
    if (scores && scores.length === 0) report(listPath, 'is empty');
  }
}

function checkForecast(
  value: unknown,
  provinces: string[] | null,
  quotas: string[] | null,
  report: Report,
) {
  if (!isObject(value)) return report('forecast', 'must be an object');
  for (const key of Object.keys(value)) {
    if (!['pools', 'previous', 'attended', 'registered'].includes(key)) {
      report(member('forecast', key), 'is not a known field');
    }
  }
  for (const key of ['previous', 'attended']) {
    if (!(key in value)) continue;
    const list = integerList(value[key], `forecast.${key}`, report);
    if (list) expectLength(list, PAST_YEAR_COUNT, `forecast.${key}`, report);
  }
  if ('registered' in value) {
    const registered = value.registered;
    if (!isObject(registered)) {
      report('forecast.registered', 'must be an object');
    } else {
      for (const [province, n] of Object.entries(registered)) {
        if (!Number.isInteger(n)) {
          report(member('forecast.registered', province), 'must be an integer');
        }
      }
    }
  }
  if (!('pools' in value)) return report('forecast.pools', 'is missing');
  const pools = value.pools;
  if (!isObject(pools)) return report('forecast.pools', 'must be an object');
  for (const quota of quotas ?? []) {
    if (!(quota in pools)) report(member('forecast.pools', quota), 'is missing');
  }
  for (const [quota, expected] of Object.entries(pools)) {
    const path = member('forecast.pools', quota);
    if (!isObject(expected)) {
      report(path, 'must be an object');
      continue;
    }
    for (const province of provinces ?? []) {
      if (!(province in expected)) report(member(path, province), 'is missing');
    }
    for (const [province, n] of Object.entries(expected)) {
      const at = member(path, province);
      if (provinces && !provinces.includes(province)) report(at, 'is not a listed province');
      if (!Number.isInteger(n)) report(at, 'must be an integer');
      else if ((n as number) < 1) report(at, `${n} candidates; at least 1 is needed`);
    }
  }
}

function scoreList(value: unknown, path: string, report: Report): number[] | null {
  const list = integerList(value, path, report);
  if (!list) return null;
  const drop = list.findIndex((n, i) => i > 0 && n < list[i - 1]);
  if (drop > 0) {
    report(`${path}[${drop}]`, `${list[drop]} follows ${list[drop - 1]}; the list must ascend`);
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
    report(`${path}[${bad}]`, `must be ${what}`);
    return null;
  }
  return value as T[];
}

function expectLength(list: unknown[], length: number, path: string, report: Report) {
  if (list.length !== length) report(path, `has ${list.length} entries, not ${length}`);
}

function member(path: string, key: string): string {
  return /^[A-Za-z_][A-Za-z0-9_]*$/.test(key)
    ? `${path}.${key}`
    : `${path}[${JSON.stringify(key)}]`;
}

function isObject(value: unknown): value is Record<string, unknown> {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

function isFiniteNumber(value: unknown): value is number {
  return typeof value === 'number' && Number.isFinite(value);
}
