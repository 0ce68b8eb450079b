import type { CSSObject } from '@mui/material/styles';
import { palette } from './palette';

export interface FocusRingOptions {
  /** The ring's colour: sea, or gold where the control's fill is sea-dark. */
  color?: string;
  width?: number;
  /** The gap between the control's edge and the ring, in pixels. */
  offset?: number;
  /**
   * Where the keyboard's focus is: on the toolkit control itself, or on a field inside a box
   * that shows no line of its own (the ring is then drawn around the box).
   */
  on?: 'control' | 'holder';
}

// Engines without `:has()` (Firefox 115) drop the holder's rule whole; there the ring follows the
// toolkit's mark of a focused field, which a tap sets as well as the keyboard.
const withoutHas = '@supports not selector(:has(*))';

/** A clear outline on the control the keyboard has reached. */
export function focusRingOf({
  color = palette.sea,
  width = 2,
  offset = 2,
  on = 'control',
}: FocusRingOptions = {}): CSSObject {
  const ring = { outline: `${width}px solid ${color}`, outlineOffset: `${offset}px` };
  if (on === 'control') return { '&.Mui-focusVisible': ring };
  return { '&:has(:focus-visible)': ring, [withoutHas]: { '&.Mui-focused': ring } };
}

/** The usual ring: 2 px of sea, 2 px off the control. */
export const focusRing = focusRingOf();
