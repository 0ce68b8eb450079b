import Box from '@mui/material/Box';
import { useMemo } from 'react';
import { toPersianDigits } from '../../model';
import { twoDecimals } from '../format';
import { palette } from '../look/palette';
import { textSx } from '../look/textStyle';
import { tints } from '../look/tints';
import { useScreenValue } from '../screenContext';
import { scoreOf100, weightedOf20 } from '../../texts';
import { LtrText } from './LtrText';

const rowSx = { display: 'flex', alignItems: 'center' } as const;
const centredRowSx = { ...rowSx, justifyContent: 'center' } as const;
// Each form's two lines; the large form has a divider between them.
const rowSxOf = {
  compact: [centredRowSx, centredRowSx],
  large: [
    { ...rowSx, justifyContent: 'space-between' },
    {
      ...rowSx,
      justifyContent: 'space-between',
      borderTop: `1px solid ${tints.scoreDivider}`,
      mt: '8.5px',
      pt: '8.5px',
    },
  ],
} as const;
const spaceSx = { width: '10px', flexShrink: 0 } as const;
const columnSx = { display: 'flex', flexDirection: 'column' } as const;
const largeBoxSx = {
  bgcolor: palette.foam,
  border: `1px solid ${palette.seafoam}`,
  borderRadius: '19px',
  px: '16px',
  py: '12px',
  display: 'flex',
  flexDirection: 'column',
} as const;

/** The weighted score out of 20 and out of 100 of the screen's sheet, compact or large. */
export function ScoreBox({ color, large = false }: { color: string; large?: boolean }) {
  const score = useScreenValue((s) => s.quick.scoreSheet.weightedScore());
  const lines: [string, number][] = [
    [weightedOf20, score / 5],
    [scoreOf100, score],
  ];
  // The texts' styles follow the form and the colour alone, not the score.
  const [labelSx, valueSx] = useMemo(
    () => [
      [{ minWidth: 0 }, textSx(large ? 17 : 15, color)],
      textSx(large ? 25 : 16, color, 'strong'),
    ],
    [large, color],
  );
  const rows = lines.map(([label, value], i) => (
    <Box key={label} sx={rowSxOf[large ? 'large' : 'compact'][i]}>
      <Box component="span" sx={labelSx}>
        {label}
      </Box>
      <Box component="span" sx={spaceSx} />
      <Box component="span" sx={valueSx}>
        <LtrText>{toPersianDigits(twoDecimals(value))}</LtrText>
      </Box>
    </Box>
  ));
  return <Box sx={large ? largeBoxSx : columnSx}>{rows}</Box>;
}
