// Colours the page draws besides the palette's: thin lines, and a disabled button on the ink fill.
// Each is a palette colour made fainter, or (the score divider) a pale tone of the teal.
export const tints = {
  /** Ink at 5.5 %: the border of every card. */
  cardBorder: 'rgba(7, 53, 83, 0.055)',
  /** The line between the two scores of the large score box. */
  scoreDivider: '#B5DEDC',
  /** White at alpha 61 of 255: the lines between the report card's figures, on ink. */
  onInkDivider: 'rgba(255, 255, 255, 0.239)',
  /** A disabled button on ink: its fill and its text. */
  onInkDisabledFill: 'rgba(255, 255, 255, 0.12)',
  onInkDisabledText: 'rgba(255, 255, 255, 0.6)',
} as const;
