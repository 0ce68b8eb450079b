/** A box on the screen, in pixels from the window's top. */
export interface Span {
  top: number;
  bottom: number;
  left: number;
  right: number;
}

/** The free space kept between a lifted notice and the control under it. */
export const liftMargin = 8;

/**
 * How far the notice rises, from where it stands unlifted, so that it covers no part of the
 * focused control: 0 when they do not meet, else enough for the notice to end `liftMargin` above
 * the control. A notice that would then leave the window's top stays where it is.
 */
export function noticeLift(notice: Span, focused: Span | null): number {
  if (focused === null) return 0;
  const meets =
    notice.left < focused.right &&
    focused.left < notice.right &&
    notice.top < focused.bottom + liftMargin &&
    focused.top - liftMargin < notice.bottom;
  if (!meets) return 0;
  const lift = notice.bottom - focused.top + liftMargin;
  return notice.top - lift < 0 ? 0 : lift;
}
