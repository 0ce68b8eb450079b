// The page's text style: one family, one line height, weights by role.
export const fontFamily = 'Vazir';
export const fontFile = 'assets/assets/Vazirmatn.ttf';
export const lineHeight = 1.65;

export const fontWeight = {
  /** Every text that sets its own style. */
  normal: 600,
  /** Large figures and headlines. */
  strong: 700,
  /** Long explanations. */
  light: 400,
} as const;
