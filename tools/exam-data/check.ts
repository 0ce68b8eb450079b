import {
  BEST_WEIGHTED_TOTAL,
  LINK_KEYS,
  QUESTION_COUNT,
  SUBJECT_COUNT,
  SUBJECT_WORTH,
  TOP_LEVEL_KEYS,
} from '../../app/src/model/examData.ts';
import { checkBank } from './check/bank.ts';
import { checkForecast } from './check/forecast.ts';
import { expectLength, integerList, stringList } from './check/lists.ts';
import { has, isObject, knownMembers } from './check/members.ts';
import { checkProvinces, checkQuotas } from './check/nameLists.ts';
import type { Report } from './check/report.ts';
import { checkYears } from './check/years.ts';
import { element, member } from './path.ts';

// Every rule the page relies on without checking it, so that a broken document is refused at
// build time instead of failing in front of a candidate. Returns one message per fault, each
// starting with the path of the field it concerns. Names from the data are looked up as own
// members only: `constructor` or `__proto__` is a province like any other.
export function checkDocument(document: unknown): string[] {
  const problems: string[] = [];
  const report: Report = (path, message) => problems.push(`${path}: ${message}`);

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
