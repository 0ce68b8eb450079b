import { tonedSx } from './contrast';
import { fontFamily, fontWeight, lineHeight, rem, type TextSize } from './typography';

export type Weight = keyof typeof fontWeight;

/**
 * The style of a text that sets its own: the page's family and line height, weight 600 unless
 * said.
 */
export function textStyle(size: TextSize, color: string, weight: Weight = 'normal') {
  // The family is named, not inherited: buttons do not inherit the page's font.
  return { fontFamily, fontSize: rem(size), color, fontWeight: fontWeight[weight], lineHeight };
}

/**
 * The same in the toolkit's form, with the colour's darker tone where more contrast is asked
 * for.
 */
export function textSx(size: TextSize, color: string, weight: Weight = 'normal') {
  return { ...textStyle(size, color, weight), ...tonedSx('color', color) };
}

/** Icons drawn mirrored in the right-to-left layout: arrows, the open-in-new sign, the plane. */
export const mirrored = { transform: 'scaleX(-1)' } as const;
