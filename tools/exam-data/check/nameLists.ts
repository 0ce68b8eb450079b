// The lists of provinces and quotas, whose names the rest of the document is keyed by.
import { ESTIMATE_KEYS, PASS_MARKS, PROVINCE_COUNT } from '../../../app/src/model/examData.ts';
import { hasLooseEnds, nameReading, quotedName } from '../names.ts';
import { element } from '../path.ts';
import { expectLength, stringList } from './lists.ts';
import type { Report } from './report.ts';

export function checkProvinces(value: unknown, report: Report): string[] | null {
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

export function checkQuotas(value: unknown, report: Report): string[] | null {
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

// A canonical integer text below 2³² − 1: a key that objects list first, in numeric order.
function isArrayIndex(name: string): boolean {
  return /^(0|[1-9][0-9]{0,9})$/.test(name) && Number(name) < 2 ** 32 - 1;
}
