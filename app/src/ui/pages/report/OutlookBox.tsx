import CheckCircleOutlineOutlined from '@mui/icons-material/CheckCircleOutlineOutlined';
import InfoOutlined from '@mui/icons-material/InfoOutlined';
import Box from '@mui/material/Box';
import { alpha } from '@mui/material/styles';
import { type PassOutlook } from '../../../model';
import { Text } from '../../blocks/Text';
import { palette } from '../../look/palette';
import { boxEdge } from '../../look/forcedColors';
import { rem } from '../../look/typography';
import { useScreenValue } from '../../screenContext';
import { report } from '../../../texts';

const FILL_OPACITY = 0.07;

const boxLayout = {
  alignSelf: 'center',
  display: 'flex',
  flexDirection: 'column',
  alignItems: 'center',
  textAlign: 'center',
  borderRadius: '18px',
  p: '14px',
} as const;
const boxSx = {
  passes: [boxEdge, { ...boxLayout, bgcolor: alpha(palette.passGreen, FILL_OPACITY) }],
  fails: [boxEdge, { ...boxLayout, bgcolor: alpha(palette.failRust, FILL_OPACITY) }],
} as const;
const iconSx = {
  passes: { fontSize: rem(30), color: palette.passGreen },
  fails: { fontSize: rem(30), color: palette.failRust },
} as const;

/** The forecast of the written exam: pass or fail, the estimated mark and the distance to it. */
export function OutlookBox({ outlook }: { outlook: PassOutlook }) {
  const quota = useScreenValue((s) => s.profile.quota);
  const { passes, distance, borderline, mark1405 } = outlook;
  const color = passes ? palette.passGreen : palette.failRust;
  const Icon = passes ? CheckCircleOutlineOutlined : InfoOutlined;
  return (
    <Box role="status" sx={boxSx[passes ? 'passes' : 'fails']}>
      <Icon aria-hidden sx={iconSx[passes ? 'passes' : 'fails']} />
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
    </Box>
  );
}
