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

/**
 * What the toolkit's own parts lose with their fills and shadows, given back in system colours:
 * icons in the colour of their text, the keyboard's place on every control in the highlight
 * colour (an outline survives forced colours, a shadow does not), an edge around the notice bar,
 * dialogs and sheets, and the progress bar's fill. A field's ring goes round the whole field, not
 * the text inside it.
 */
export const forcedColorStyles = {
  [forcedColors]: {
    // A container focused by a dialog as it opens is not a control.
    ':focus-visible:not([tabindex="-1"]), .Mui-focusVisible, .MuiInputBase-root.Mui-focused': {
      outline: '2px solid Highlight !important',
      outlineOffset: '2px !important',
    },
    '.MuiInputBase-input:focus-visible': { outline: 'none !important' },
    // A tile as wide as the list that scrolls it: the ring inside, where nothing clips it.
    '.MuiAccordionSummary-root.Mui-focusVisible': { outlineOffset: '-4px !important' },
    // An icon keeps a colour of its own there (its adjustment preserves it): it takes the text's.
    '.MuiSvgIcon-root.MuiSvgIcon-root': { color: 'inherit' },
    '.MuiSnackbarContent-root': { border: '2px solid CanvasText', backgroundColor: 'Canvas' },
    '.MuiDialog-paper, .MuiDrawer-paper': { border: '2px solid CanvasText' },
    '.MuiLinearProgress-root': { border: '1px solid CanvasText', backgroundColor: 'Canvas' },
    '.MuiLinearProgress-bar': {
      forcedColorAdjust: 'none',
      backgroundColor: 'Highlight !important',
    },
  },
} as const;
