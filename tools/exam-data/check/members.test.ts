import { describe, expect, it } from 'vitest';
import { keyedBy } from './members.ts';

const listed = ['الف', 'ب', 'constructor'];

// Runs keyedBy over the object; `each` reports every value it is handed, so that the order of
// all messages shows.
function keyed(object: Record<string, unknown>, names: string[] | null, complete = true) {
  const messages: string[] = [];
  const report = (path: string, message: string) => messages.push(`${path}: ${message}`);
  const each = (value: unknown, path: string, key: string) =>
    report(path, `${key} holds ${JSON.stringify(value)}`);
  const exact = keyedBy(object, names, 'province', 'pools', report, each, complete);
  return { exact, messages };
}

describe('keyedBy', () => {
  it.each([
    [
      'every listed name, in another order',
      { ب: 2, constructor: 3, الف: 1 },
      listed,
      true,
      true,
      [
        'pools["ب"]: ب holds 2',
        'pools.constructor: constructor holds 3',
        'pools["الف"]: الف holds 1',
      ],
    ],
    [
      'a listed name missing, an inherited one too',
      { ب: 2 },
      listed,
      true,
      false,
      ['pools["الف"]: is missing', 'pools.constructor: is missing', 'pools["ب"]: ب holds 2'],
    ],
    [
      'a key that is not listed, beside its value',
      JSON.parse('{"الف":1,"__proto__":5,"ب":2,"constructor":3}'),
      listed,
      true,
      false,
      [
        'pools["الف"]: الف holds 1',
        'pools.__proto__: is not a listed province',
        'pools.__proto__: __proto__ holds 5',
        'pools["ب"]: ب holds 2',
        'pools.constructor: constructor holds 3',
      ],
    ],
    [
      'missing names where the object need not be complete',
      { ب: 2, د: 4 },
      listed,
      false,
      false,
      ['pools["ب"]: ب holds 2', 'pools["د"]: is not a listed province', 'pools["د"]: د holds 4'],
    ],
    ['no usable list: only the values', { د: 4 }, null, true, true, ['pools["د"]: د holds 4']],
  ])('%s', (_case, object, names, complete, exact, messages) => {
    expect(keyed(object, names, complete)).toEqual({ exact, messages });
  });
});
