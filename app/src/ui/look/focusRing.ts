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

const focusedWhen = { control: '&.Mui-focusVisible', holder: '&:has(:focus-visible)' } as const;

/** A clear outline on the control the keyboard has reached. */
export function focusRingOf({
  color = palette.sea,
  width = 2,
  offset = 2,
  on = 'control',
}: FocusRingOptions = {}) {
  return {
    [focusedWhen[on]]: { outline: `${width}px solid ${color}`, outlineOffset: `${offset}px` },
  };
}

/** The usual ring: 2 px of sea, 2 px off the control. */
export const focusRing = focusRingOf();
