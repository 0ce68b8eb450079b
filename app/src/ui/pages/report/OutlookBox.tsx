import CheckCircleOutlineOutlined from '@mui/icons-material/CheckCircleOutlineOutlined';
import InfoOutlined from '@mui/icons-material/InfoOutlined';
import { type PassOutlook } from '../../../model';
import { Text } from '../../blocks/Text';
import { palette } from '../../look/palette';
import { rem } from '../../look/typography';
import { useScreenValue } from '../../screenContext';
import { report } from '../../../texts';
import { ReportStyles, reportClass } from './reportStyles';

const boxClass = {
  passes: `${reportClass.outlook} ${reportClass.outlookPasses}`,
  fails: `${reportClass.outlook} ${reportClass.outlookFails}`,
};
// Made once: a redraw of the figures passes the icon by, with its toolkit styles.
const icons = {
  passes: (
    <CheckCircleOutlineOutlined aria-hidden sx={{ fontSize: rem(30), color: palette.passGreen }} />
  ),
  fails: <InfoOutlined aria-hidden sx={{ fontSize: rem(30), color: palette.failRust }} />,
};

/** The forecast of the written exam: pass or fail, the estimated mark and the distance to it. */
export function OutlookBox({ outlook }: { outlook: PassOutlook }) {
  const quota = useScreenValue((s) => s.profile.quota);
  const { passes, distance, borderline, mark1405 } = outlook;
  const color = passes ? palette.passGreen : palette.failRust;
  const kind = passes ? 'passes' : 'fails';
  return (
    <div role="status" className={boxClass[kind]}>
      <ReportStyles />
      {icons[kind]}
      <Text size={18} color={color} weight="strong">
        {passes ? report.passes : report.fails}
      </Text>
      <Text size={14}>{report.mark(quota, mark1405)}</Text>
      <Text size={14} color={color}>
        {report.distance(distance, passes)}
      </Text>
      {borderline && (
        <Text size={13} color={color}>
          {report.borderline}
        </Text>
      )}
    </div>
  );
}
