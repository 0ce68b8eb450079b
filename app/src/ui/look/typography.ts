// The page's text style: one family, one line height, weights by role.
export const fontFamily = 'Vazir';
export const fontFile = 'assets/assets/Vazirmatn.ttf';
export const lineHeight = 1.65;

/**
 * The type scale, named by the size in pixels at the browser's usual text size: every text sets
 * one of these sizes, the larger for figures.
 */
export const typeScale = [12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 25, 48] as const;
export type TextSize = (typeof typeScale)[number];

/** The browser's usual text size, which a rem is at unless the reader has set another. */
const usualTextSize = 16;

/**
 * A size of the scale (or an icon's) in rem, so that it follows the text size the reader has set;
 * at the usual size it is exactly the size in pixels (a sixteenth is exact in binary).
 */
export function rem(px: number): string {
  return `${px / usualTextSize}rem`;
}

export const fontWeight = {
  /** Every text that sets its own style. */
  normal: 600,
  /** Large figures and headlines. */
  strong: 700,
  /** Long explanations. */
  light: 400,
} as const;
