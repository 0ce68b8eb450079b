import { toPersianDigits, type YearEstimate } from '../../../model';
import { SectionCard } from '../../blocks/SectionCard';
import { TableRow } from '../../blocks/TableRow';
import { useScreenValue } from '../../screenContext';
import { report } from '../../../texts';

/** A row of the table: the estimate's key and the label shown for it. */
export type RankRow = readonly [key: string, label: string];

/**
 * The three year columns of the given rows; a key missing from a year's estimate shows a dash.
 * The row of the candidate's own province is highlighted.
 */
export function RanksTable({
  estimates,
  rows,
  label,
}: {
  estimates: readonly YearEstimate[];
  rows: readonly RankRow[];
  /** The table's accessible name. */
  label: string;
}) {
  const province = useScreenValue((s) => s.profile.province);
  return (
    <SectionCard role="table" aria-label={label}>
      <TableRow header texts={[report.indexHeader, ...report.yearHeaders]} />
      {rows.map(([key, rowLabel]) => (
        <TableRow
          key={key}
          highlighted={key === province}
          texts={[
            rowLabel,
            toPersianDigits(estimates[0].get(key)),
            toPersianDigits(estimates[1].get(key)),
            toPersianDigits(estimates[2].get(key)),
          ]}
        />
      ))}
    </SectionCard>
  );
}
