import { tonedSx } from './contrast';
import { fontFamily, fontWeight, lineHeight, type TextSize } from './typography';

export type Weight = keyof typeof fontWeight;

/**
 * The style of a text that sets its own: the page's line height, weight 600 unless said, and its
 * colour's darker tone where more contrast is asked for.
 */
export function textSx(size: TextSize, color: string, weight: Weight = 'normal') {
  // The family is named, not inherited: buttons do not inherit the page's font.
  return {
    fontFamily,
    fontSize: size,
    ...tonedSx('color', color),
    fontWeight: fontWeight[weight],
    lineHeight,
  };
}

/** Icons drawn mirrored in the right-to-left layout: arrows, the open-in-new sign, the plane. */
export const mirrored = { transform: 'scaleX(-1)' } as const;
