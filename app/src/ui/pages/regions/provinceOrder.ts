import type { YearEstimate } from '../../../model';
import type { SortColumn } from '../../../state';
import { provincesHolding } from '../../../state/provinceFilter';

/** Which of the three estimates, in their order, each sort column ranks by. */
const estimateOf: Record<Exclude<SortColumn, 'dataOrder'>, number> = {
  rank1403: 0,
  rank1404: 1,
  rank1405: 2,
};

/** The rank a province without an estimate in the sorted column counts as: after every rank. */
export const missingRank = 99999999;

/**
 * The comparison's rows: the provinces in data order that contain the filter, sorted by the
 * chosen column's rank (ties keep data order), then reversed when asked.
 */
export function provinceOrder(
  provinces: readonly string[],
  estimates: readonly YearEstimate[],
  filter: string,
  column: SortColumn,
  reversed: boolean,
): string[] {
  const rows = provincesHolding(provinces, filter);
  if (column !== 'dataOrder') {
    const ranks = estimates[estimateOf[column]];
    const rank = (name: string) => ranks.get(name) ?? missingRank;
    // Array sort is stable, which keeps provinces of equal rank in data order.
    rows.sort((a, b) => rank(a) - rank(b));
  }
  return reversed ? rows.reverse() : rows;
}
