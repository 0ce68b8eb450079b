import { rowClass, textClass, toneClassOf } from '../look/blockStyles';
import { palette } from '../look/palette';
import { textStyle } from '../look/textStyle';

export type TableRowTexts = readonly [string, string, string, string];

const CELL_RATIO = [4, 3, 3, 3] as const;

const rowClassOf = {
  plain: rowClass.row,
  header: `${rowClass.row} ${rowClass.header}`,
  highlighted: `${rowClass.row} ${rowClass.current}`,
} as const;
// Each cell's share of the row, in the row's colour.
const cellsOf = (colour: string) => ({
  className: [textClass, toneClassOf(colour)].filter(Boolean).join(' '),
  styles: CELL_RATIO.map((grow) => ({
    flex: `${grow} 1 0`,
    minWidth: 0,
    textAlign: 'center' as const,
    ...textStyle(13, colour),
  })),
});
const cellsOfColour = { ink: cellsOf(palette.ink), teal: cellsOf(palette.teal) } as const;

/**
 * Four centred cells, the first wider; a header row or a data row, highlighted or plain. Plain
 * elements with the block style sheet: a report redraws every row.
 */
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
  const cells = cellsOfColour[highlighted || header ? 'teal' : 'ink'];
  return (
    <div role="row" aria-current={highlighted || undefined} className={rowClassOf[form]}>
      {cells.styles.map((style, i) => (
        <div
          key={i}
          role={header ? 'columnheader' : i === 0 ? 'rowheader' : 'cell'}
          className={cells.className}
          style={style}
        >
          {/* Figures read left to right, so a negative score keeps its sign on the left. */}
          {!header && i > 0 ? <bdi dir="ltr">{texts[i]}</bdi> : texts[i]}
        </div>
      ))}
    </div>
  );
}
