/** The frames and timers `afterPaint` uses: the window's own, or a test's. */
export interface FrameClock {
  requestAnimationFrame(run: () => void): unknown;
  setTimeout(run: () => void, ms: number): unknown;
  clearTimeout(timer: unknown): void;
}

/** How long a save waits for a frame that does not come (a hidden page draws none). */
export const noFrameMs = 250;

/**
 * Runs the callback once, right after the next frame is painted: a frame callback runs before
 * the paint, and a task it queues after it. When no frame comes within `noFrameMs`, the callback
 * runs then.
 */
export function afterPaint(clock: FrameClock, run: () => void): void {
  let done = false;
  const once = () => {
    if (done) return;
    done = true;
    clock.clearTimeout(fallback);
    run();
  };
  const fallback = clock.setTimeout(once, noFrameMs);
  clock.requestAnimationFrame(() => clock.setTimeout(once, 0));
}
