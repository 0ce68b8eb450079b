import Box from '@mui/material/Box';
import { toPersianDigits } from '../../model';
import { twoDecimals } from '../format';
import { palette } from '../look/palette';
import { textSx } from '../look/textStyle';
import { tints } from '../look/tints';
import { useScreenValue } from '../screenContext';
import { scoreOf100, weightedOf20 } from '../../texts';
import { LtrText } from './LtrText';

/** The weighted score out of 20 and out of 100 of the screen's sheet, compact or large. */
export function ScoreBox({ color, large = false }: { color: string; large?: boolean }) {
  const score = useScreenValue((s) => s.quick.scoreSheet.weightedScore());
  const lines: [string, number][] = [
    [weightedOf20, score / 5],
    [scoreOf100, score],
  ];
  const rows = lines.map(([label, value], i) => (
    <Box
      key={label}
      sx={{
        display: 'flex',
        alignItems: 'center',
        justifyContent: large ? 'space-between' : 'center',
        ...(large && i === 1
          ? { borderTop: `1px solid ${tints.scoreDivider}`, mt: '8.5px', pt: '8.5px' }
          : {}),
      }}
    >
      <Box component="span" sx={[{ minWidth: 0 }, textSx(large ? 17 : 15, color)]}>
        {label}
      </Box>
      <Box component="span" sx={{ width: '10px', flexShrink: 0 }} />
      <Box component="span" sx={textSx(large ? 25 : 16, color, 'strong')}>
        <LtrText>{toPersianDigits(twoDecimals(value))}</LtrText>
      </Box>
    </Box>
  ));
  if (!large) return <Box sx={{ display: 'flex', flexDirection: 'column' }}>{rows}</Box>;
  return (
    <Box
      sx={{
        bgcolor: palette.foam,
        border: `1px solid ${palette.seafoam}`,
        borderRadius: '19px',
        px: '16px',
        py: '12px',
        display: 'flex',
        flexDirection: 'column',
      }}
    >
      {rows}
    </Box>
  );
}
