import { describe, expect, it } from 'vitest';
import type { YearEstimate } from '../../../model';
import type { SortColumn } from '../../../state';
import { provinceOrder } from './provinceOrder';

// Data order A B C D E; 1403 ties B and D, 1404 has no data, 1405 lacks E.
const provinces = ['الف', 'ب', 'پ', 'ت', 'ث'];
const [A, B, C, D, E] = provinces;
const estimates: YearEstimate[] = [
  new Map([
    ['score', 500],
    ['country', 40],
    [A, 9],
    [B, 2],
    [C, 5],
    [D, 2],
    [E, 1],
  ]),
  new Map(),
  new Map([
    ['score', 505],
    [A, 3],
    [B, 7],
    [C, 1],
    [D, 4],
    ['country', 30],
  ]),
];

describe('the order of the comparison rows', () => {
  it.each<[string, SortColumn, boolean, string, string[]]>([
    ['data order', 'dataOrder', false, '', [A, B, C, D, E]],
    ['data order reversed', 'dataOrder', true, '', [E, D, C, B, A]],
    ['1403, ties in data order', 'rank1403', false, '', [E, B, D, C, A]],
    ['1403 reversed, ties swapped', 'rank1403', true, '', [A, C, D, B, E]],
    ['a year without data keeps the data order', 'rank1404', false, '', [A, B, C, D, E]],
    ['a year without data reversed', 'rank1404', true, '', [E, D, C, B, A]],
    ['1405, a missing rank last', 'rank1405', false, '', [C, A, D, B, E]],
    ['1405 reversed, a missing rank first', 'rank1405', true, '', [E, B, D, A, C]],
    ['a filter, sorted', 'rank1405', false, 'ب', [B]],
    ['a filter matching nothing', 'rank1405', false, 'x', []],
  ])('%s', (_case, column, reversed, filter, expected) => {
    expect(provinceOrder(provinces, estimates, filter, column, reversed)).toEqual(expected);
  });

  it('keeps every name that contains the filter, in the sorted order', () => {
    const names = ['خراسان رضوی', 'تهران', 'خراسان شمالی', 'خوزستان'];
    const ranks: YearEstimate = new Map(names.map((name, i) => [name, 10 - i]));
    expect(provinceOrder(names, [ranks, ranks, ranks], 'خراسان', 'rank1403', false)).toEqual([
      'خراسان شمالی',
      'خراسان رضوی',
    ]);
    expect(provinceOrder(names, [ranks, ranks, ranks], 'ان ش', 'dataOrder', false)).toEqual([
      'خراسان شمالی',
    ]);
  });

  it('leaves the data list as it was', () => {
    const names = [...provinces];
    provinceOrder(names, estimates, '', 'rank1403', true);
    expect(names).toEqual(provinces);
  });
});
