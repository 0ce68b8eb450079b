// Objects of the document: their own members only, so that `constructor` or `__proto__` is a
// name like any other.
import { member } from '../path.ts';
import type { Report } from './report.ts';

export function has(object: Record<string, unknown>, key: string): boolean {
  return Object.hasOwn(object, key);
}

export function isObject(value: unknown): value is Record<string, unknown> {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

export function knownMembers(
  object: Record<string, unknown>,
  known: readonly string[],
  path: string,
  report: Report,
) {
  for (const key of Object.keys(object)) {
    if (!known.includes(key)) report(member(path, key), 'is not a known field');
  }
}

/**
 * An object keyed by the listed provinces or quotas: reports each listed name it lacks (unless
 * `complete` is false), then, key by key, a key that is not listed and what `each` finds in its
 * value. Without a usable list (null) only the values are checked. True when no key was
 * reported.
 */
export function keyedBy(
  object: Record<string, unknown>,
  names: readonly string[] | null,
  kind: 'province' | 'quota',
  path: string,
  report: Report,
  each: (value: unknown, path: string, key: string) => void,
  complete = true,
): boolean {
  let exact = true;
  if (complete) {
    for (const name of names ?? []) {
      if (!has(object, name)) {
        report(member(path, name), 'is missing');
        exact = false;
      }
    }
  }
  for (const [key, value] of Object.entries(object)) {
    const at = member(path, key);
    if (names && !names.includes(key)) {
      report(at, `is not a listed ${kind}`);
      exact = false;
    }
    each(value, at, key);
  }
  return exact;
}
