import Box from '@mui/material/Box';
import { Gap } from '../../blocks/Gap';
import { LtrText } from '../../blocks/LtrText';
import { SectionCard } from '../../blocks/SectionCard';
import { Text } from '../../blocks/Text';
import { percentText } from '../../format';
import { tonedSx } from '../../look/contrast';
import { barFill, barTrack } from '../../look/forcedColors';
import { palette } from '../../look/palette';
import { useScreenState, useScreenValue } from '../../screenContext';
import { report } from '../../../texts';

const BAR_HEIGHT = 7;
const BAR_RADIUS = 5;
const BAR_GAP = 6;

const headRowSx = { display: 'flex', alignItems: 'baseline' } as const;
const nameStyle = { flex: '1 1 0', minWidth: 0 } as const;
const percentStyle = { flexShrink: 0 } as const;
const trackSx = [
  {
    height: `${BAR_HEIGHT}px`,
    borderRadius: `${BAR_RADIUS}px`,
    bgcolor: palette.paper,
    overflow: 'hidden',
  },
  barTrack,
] as const;
const fillLayout = { height: '100%', borderRadius: `${BAR_RADIUS}px` } as const;
const fillSx = {
  [palette.teal]: [fillLayout, tonedSx('bgcolor', palette.teal), barFill],
  [palette.alertRed]: [fillLayout, tonedSx('bgcolor', palette.alertRed), barFill],
};

/** Each subject's percentage, red when below zero, over a bar filled to its absolute value. */
export function SubjectPerformance() {
  const { data, quick } = useScreenState();
  // The sheet changes in place; its revision tells when.
  useScreenValue((s) => s.quick.revision);
  const scoreSheet = quick.scoreSheet;
  return (
    <SectionCard>
      <Text size={20} component="h2">
        {report.subjectsTitle}
      </Text>
      <Gap />
      {data.subjects.map((name, s) => {
        const percent = scoreSheet.subjectPercent(s);
        const color = percent < 0 ? palette.alertRed : palette.teal;
        return (
          <Box key={s} role="group" aria-label={name}>
            <Box sx={headRowSx}>
              <Text size={14} style={nameStyle}>
                {name}
              </Text>
              <Text size={14} color={color} component="span" style={percentStyle}>
                <LtrText>{percentText(percent)}</LtrText>
              </Text>
            </Box>
            <Gap size={BAR_GAP} />
            {/* The percentage beside it says the same; the bar is only drawn. */}
            <Box aria-hidden sx={trackSx}>
              <Box
                // The width is set on the element: as a style rule, every new width would add a
                // rule to the page's sheets, and every added rule restyles the whole page.
                style={{ width: `${Math.min(Math.abs(percent), 100)}%` }}
                sx={fillSx[color]}
              />
            </Box>
            <Gap />
          </Box>
        );
      })}
    </SectionCard>
  );
}
