import { contrastPalette } from './contrastPalette';
import { moreContrast } from './contrast';
import { palette } from './palette';
import { fontFamily, lineHeight } from './typography';

/** The class of every text block, and of its colour where more contrast darkens it. */
export const textClass = 'zv-text';
const toneClasses: Record<string, string> = {
  [palette.teal]: 'zv-teal',
  [palette.slate]: 'zv-slate',
  [palette.alertRed]: 'zv-alert',
};

/** The tone class of a text colour, if more contrast darkens that colour. */
export const toneClassOf = (colour: string): string | undefined => toneClasses[colour];

const tones: Record<string, string> = {
  'zv-teal': contrastPalette.teal,
  'zv-slate': contrastPalette.slate,
  'zv-alert': contrastPalette.alertRed,
};

// A text's colour is set on the element itself; the darker tone has to outweigh it.
const toneRules = Object.entries(tones)
  .map(([name, tone]) => `.${textClass}.${name}{color:${tone}!important}`)
  .join('');

const styleSheet =
  `.${textClass}{margin:0;font-family:${fontFamily};line-height:${lineHeight}}` +
  `${moreContrast}{${toneRules}}`;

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
