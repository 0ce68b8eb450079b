import { passMarkFor, toPersianDigits, type PassOutlook } from '../../../model';
import { Gap } from '../../blocks/Gap';
import { SectionCard } from '../../blocks/SectionCard';
import { TableRow } from '../../blocks/TableRow';
import { Text } from '../../blocks/Text';
import { palette } from '../../look/palette';
import { useScreenValue } from '../../screenContext';
import { report } from '../../../texts';

/** The pass marks of both quotas (a fixed list), the candidate's own quota highlighted. */
export function PassMarkTable({ outlook }: { outlook: PassOutlook }) {
  const quota = useScreenValue((s) => s.profile.quota);
  return (
    <SectionCard>
      <Text size={18} component="h2">
        {report.passMarkTitle}
      </Text>
      <Text size={14}>{report.passMarkRule}</Text>
      <Gap />
      <div role="table" aria-label={report.passMarkTitle}>
        <TableRow header texts={[report.quotaHeader, ...report.yearHeaders]} />
        {report.passMarkQuotas.map((name) => {
          const marks = passMarkFor(outlook.score, name);
          return (
            <TableRow
              key={name}
              highlighted={name === quota}
              texts={[
                name,
                toPersianDigits(marks.passMark.mark1403),
                toPersianDigits(marks.passMark.mark1404),
                toPersianDigits(marks.mark1405),
              ]}
            />
          );
        })}
      </div>
      <Gap />
      <Text size={13} color={palette.slate}>
        {report.passMarkNote}
      </Text>
    </SectionCard>
  );
}
