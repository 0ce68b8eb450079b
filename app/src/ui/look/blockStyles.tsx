import { darkerTones, moreContrast } from './contrast';
import { forcedColors } from './forcedColors';
import { palette } from './palette';

/** The class of every text block. */
export const textClass = 'zv-text';

/** The class of a text colour that more contrast darkens, if it is one. */
export const toneClassOf = (colour: string): string | undefined =>
  Object.hasOwn(darkerTones, colour) ? `zv-tone-${colour.slice(1)}` : undefined;

// A text's colour is set on the element itself; the darker tone has to outweigh it.
const toneRules = Object.entries(darkerTones)
  .map(([colour, tone]) => `.${textClass}.${toneClassOf(colour)}{color:${tone}!important}`)
  .join('');

/**
 * The class of a text that its colour alone sets apart (an accepted option): where the system
 * forces its own colours, it stands in the highlight instead.
 */
export const colourMarkClass = 'zv-mark';

/** The class of the logo, whose picture keeps its own colours, dark letters among them. */
export const logoClass = 'zv-logo';

// Where the system forces its colours, a picture keeps its own: the logo stands on a light plate.
const logoRule = `.${logoClass}{forced-color-adjust:none;background-color:#fff;border-radius:8px}`;

const markRule = `.${textClass}.${colourMarkClass}{forced-color-adjust:none;background-color:Highlight;color:HighlightText}`;

/** The classes of a table's row: every row has the first, a header or the current one also another. */
export const rowClass = { row: 'zv-row', header: 'zv-row-header', current: 'zv-row-current' };

const row = `.${rowClass.row}`;
// Doubled: above the colour that each cell's text sets, its darker tone's included.
const current = `${row}.${rowClass.current}.${rowClass.current}`;
const rowRules =
  `${row}{display:flex;padding:11px 4px;border-bottom:1px solid ${palette.paper};` +
  `background-color:${palette.white}}` +
  `${row}.${rowClass.header}{background-color:${palette.paper}}` +
  `${row}.${rowClass.current}{background-color:${palette.paleMint}}`;
// The current row in the system's highlight, as the chosen one of several is.
const currentRowRule =
  `${current},${current}:hover{forced-color-adjust:none;background-color:Highlight;` +
  `border-color:Highlight;color:HighlightText}` +
  `${current} *{forced-color-adjust:none;color:HighlightText !important}`;

const styleSheet =
  `.${textClass}{margin:0}${rowRules}${moreContrast}{${toneRules}}` +
  `${forcedColors}{${markRule}${logoRule}${currentRowRule}}`;

/**
 * The style sheet of the blocks that only lay out and set text. They are drawn as plain elements
 * rather than through the toolkit's style runtime, which costs time on every draw and most on
 * the first; the sheet is hoisted into the head, once whatever draws it.
 */
export function BlockStyles() {
  return (
    <style href="zarvel-blocks" precedence="default">
      {styleSheet}
    </style>
  );
}
