// The page's text style: one family, one line height, weights by role.
export const fontFamily = 'Vazir';
export const fontFile = 'assets/assets/Vazirmatn.ttf';
export const lineHeight = 1.65;

/** The type scale in pixels: every text sets one of these sizes, the larger for figures. */
export const typeScale = [12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 25, 48] as const;
export type TextSize = (typeof typeScale)[number];

export const fontWeight = {
  /** Every text that sets its own style. */
  normal: 600,
  /** Large figures and headlines. */
  strong: 700,
  /** Long explanations. */
  light: 400,
} as const;
