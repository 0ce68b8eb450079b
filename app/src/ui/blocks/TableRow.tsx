import Box from '@mui/material/Box';
import { palette } from '../look/palette';
import { highlighted as highlightedRow } from '../look/forcedColors';
import { textSx } from '../look/textStyle';

export type TableRowTexts = readonly [string, string, string, string];

const CELL_RATIO = [4, 3, 3, 3] as const;

const rowLayout = {
  display: 'flex',
  py: '11px',
  px: '4px',
  borderBottom: `1px solid ${palette.paper}`,
};
const rowSx = {
  plain: { ...rowLayout, bgcolor: palette.white },
  header: { ...rowLayout, bgcolor: palette.paper },
  highlighted: [{ ...rowLayout, bgcolor: palette.paleMint }, highlightedRow],
} as const;
const cellText = { ink: textSx(13, palette.ink), teal: textSx(13, palette.teal) } as const;
// Each cell's share of the row, in the row's colour.
const cellSx = (colour: keyof typeof cellText) =>
  CELL_RATIO.map((grow) => [
    { flex: `${grow} 1 0`, minWidth: 0, textAlign: 'center' },
    cellText[colour],
  ]);
const cellSxOf = { ink: cellSx('ink'), teal: cellSx('teal') } as const;

/** Four centred cells, the first wider; a header row or a data row, highlighted or plain. */
export function TableRow({
  texts,
  header = false,
  highlighted = false,
}: {
  texts: TableRowTexts;
  header?: boolean;
  highlighted?: boolean;
}) {
  const form = highlighted ? 'highlighted' : header ? 'header' : 'plain';
  const cells = cellSxOf[highlighted || header ? 'teal' : 'ink'];
  return (
    <Box role="row" aria-current={highlighted || undefined} sx={rowSx[form]}>
      {cells.map((sx, i) => (
        <Box key={i} role={header ? 'columnheader' : i === 0 ? 'rowheader' : 'cell'} sx={sx}>
          {/* Figures read left to right, so a negative score keeps its sign on the left. */}
          {!header && i > 0 ? <bdi dir="ltr">{texts[i]}</bdi> : texts[i]}
        </Box>
      ))}
    </Box>
  );
}
