// Where the system draws with a few colours of its own (Windows' high-contrast themes), fills and
// the page's colours are dropped: what a fill said is said with the system's colours and edges.

export const forcedColors = '@media (forced-colors: active)';

// Doubled class: above the hover and focus fills each of these elements sets.
const allStates = '&&, &&:hover, &&.Mui-focusVisible';

/** A control, drawn by its fill alone elsewhere, gets the edge of a system button. */
export const controlEdge = { [forcedColors]: { border: '1px solid ButtonText' } } as const;

/** A text field, drawn by its fill alone elsewhere, gets the edge of a system field. */
export const fieldEdge = { [forcedColors]: { border: '1px solid FieldText' } } as const;

/** The chosen or current one of several: in the system's highlight, text and icons included. */
export const highlighted = {
  [forcedColors]: {
    [allStates]: {
      forcedColorAdjust: 'none',
      backgroundColor: 'Highlight',
      borderColor: 'Highlight',
      color: 'HighlightText',
    },
    // Above the colour that a text block sets on itself.
    '&& *': { forcedColorAdjust: 'none', color: 'HighlightText !important' },
  },
} as const;

/** Marked for later (a flagged question), apart from chosen: a thick dashed edge. */
export const marked = {
  [forcedColors]: { [allStates]: { border: '3px dashed CanvasText' } },
} as const;

/** A box whose tint set it apart from the page: a plain edge. */
export const boxEdge = { [forcedColors]: { border: '2px solid CanvasText' } } as const;
