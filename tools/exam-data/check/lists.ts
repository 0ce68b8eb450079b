// Lists of one type. Each reports only the first bad element: a score list can hold tens of
// thousands.
import { element } from '../path.ts';
import type { Report } from './report.ts';

export function isFiniteNumber(value: unknown): value is number {
  return typeof value === 'number' && Number.isFinite(value);
}

export function integerList(value: unknown, path: string, report: Report): number[] | null {
  return typedList(value, path, report, Number.isInteger, 'an integer');
}

export function numberList(value: unknown, path: string, report: Report): number[] | null {
  return typedList(value, path, report, isFiniteNumber, 'a number');
}

export function stringList(value: unknown, path: string, report: Report): string[] | null {
  return typedList(value, path, report, (v) => typeof v === 'string', 'a string');
}

/** An ascending list of integers, else null. */
export function scoreList(value: unknown, path: string, report: Report): number[] | null {
  const list = integerList(value, path, report);
  if (!list) return null;
  const drop = list.findIndex((n, i) => i > 0 && n < list[i - 1]);
  if (drop > 0) {
    report(element(path, drop), `${list[drop]} follows ${list[drop - 1]}; the list must ascend`);
    return null;
  }
  return list;
}

export function expectLength(list: unknown[], length: number, path: string, report: Report) {
  if (list.length !== length) report(path, `has ${list.length} entries, not ${length}`);
}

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
