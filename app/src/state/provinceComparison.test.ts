import { describe, expect, it } from 'vitest';
import { ProvinceComparison, sortColumns } from './provinceComparison';

function comparison() {
  const calls = { changed: 0 };
  return { view: new ProvinceComparison(() => calls.changed++), calls };
}

describe('the province comparison', () => {
  it('starts by the 1405 estimate, not reversed, with no filter', () => {
    const { view } = comparison();
    expect([view.sortColumn, view.reversed, view.filter]).toEqual(['rank1405', false, '']);
  });

  it.each(sortColumns.map((column) => [column]))('sorts by %s, with one notification', (column) => {
    const { view, calls } = comparison();
    view.reverseSort();
    view.sortBy(column);
    expect([view.sortColumn, view.reversed, calls.changed]).toEqual([column, true, 2]);
  });

  it('reverses and reverses back, each with one notification', () => {
    const { view, calls } = comparison();
    view.reverseSort();
    expect(view.reversed).toBe(true);
    view.reverseSort();
    expect([view.reversed, calls.changed]).toEqual([false, 2]);
  });

  it('keeps the filter trimmed; emptying it and a reset notify nobody', () => {
    const { view, calls } = comparison();
    view.filterProvinces('  تهران ');
    expect([view.filter, calls.changed]).toEqual(['تهران', 1]);
    view.clearFilter();
    view.sortBy('rank1403');
    view.reset();
    expect([view.filter, view.sortColumn, view.reversed, calls.changed]).toEqual([
      '',
      'rank1405',
      false,
      2,
    ]);
  });
});
