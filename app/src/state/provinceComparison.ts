import { provinceFilterOf } from './provinceFilter';

/** The comparison's orders: the data's own, or by the rank of one of the three years. */
export const sortColumns = ['dataOrder', 'rank1403', 'rank1404', 'rank1405'] as const;
export type SortColumn = (typeof sortColumns)[number];

/**
 * The province comparison's filter and order; not saved. It belongs to the screen's state, which
 * empties the filter on every page switch.
 */
export class ProvinceComparison {
  filter = '';
  sortColumn: SortColumn = 'rank1405';
  reversed = false;

  constructor(private readonly changed: () => void) {}

  /** The filter empty and the order of the 1405 estimate; the caller notifies. */
  reset(): void {
    this.filter = '';
    this.sortColumn = 'rank1405';
    this.reversed = false;
  }

  /** The filter emptied; the caller notifies. */
  clearFilter(): void {
    this.filter = '';
  }

  filterProvinces(text: string): void {
    this.filter = provinceFilterOf(text);
    this.changed();
  }

  sortBy(column: SortColumn): void {
    this.sortColumn = column;
    this.changed();
  }

  reverseSort(): void {
    this.reversed = !this.reversed;
    this.changed();
  }
}
