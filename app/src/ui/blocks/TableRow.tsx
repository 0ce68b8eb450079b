import Box from '@mui/material/Box';
import { palette } from '../look/palette';
import { highlighted as highlightedRow } from '../look/forcedColors';
import { textSx } from '../look/textStyle';

export type TableRowTexts = readonly [string, string, string, string];

const CELL_RATIO = [4, 3, 3, 3] as const;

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
  const fill = highlighted ? palette.paleMint : header ? palette.paper : palette.white;
  const color = highlighted || header ? palette.teal : palette.ink;
  return (
    <Box
      role="row"
      aria-current={highlighted || undefined}
      sx={[
        {
          display: 'flex',
          bgcolor: fill,
          py: '11px',
          px: '4px',
          borderBottom: `1px solid ${palette.paper}`,
        },
        highlighted ? highlightedRow : {},
      ]}
    >
      {CELL_RATIO.map((grow, i) => (
        <Box
          key={i}
          role={header ? 'columnheader' : i === 0 ? 'rowheader' : 'cell'}
          sx={[{ flex: `${grow} 1 0`, minWidth: 0, textAlign: 'center' }, textSx(13, color)]}
        >
          {/* Figures read left to right, so a negative score keeps its sign on the left. */}
          {!header && i > 0 ? <bdi dir="ltr">{texts[i]}</bdi> : texts[i]}
        </Box>
      ))}
    </Box>
  );
}
