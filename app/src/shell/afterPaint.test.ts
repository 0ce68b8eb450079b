import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { afterPaint, noFrameMs, type FrameClock } from './afterPaint';

/** The fake timers' clock, with frames that come only when the test draws one. */
function frames() {
  const waiting: (() => void)[] = [];
  const clock: FrameClock = {
    requestAnimationFrame: (run) => waiting.push(run),
    setTimeout: (run, ms) => setTimeout(run, ms),
    clearTimeout: (timer) => clearTimeout(timer as ReturnType<typeof setTimeout>),
  };
  /** Runs the frame callbacks, as the browser does before it paints. */
  const draw = () => {
    for (const run of waiting.splice(0)) run();
  };
  return { clock, draw };
}

beforeEach(() => void vi.useFakeTimers());
afterEach(() => void vi.useRealTimers());

describe('afterPaint', () => {
  it('runs once, in a task after the next frame, never inside it', () => {
    const { clock, draw } = frames();
    const runs: string[] = [];
    afterPaint(clock, () => runs.push('run'));
    vi.advanceTimersByTime(noFrameMs - 1);
    expect(runs).toEqual([]);
    draw();
    expect(runs).toEqual([]);
    vi.advanceTimersByTime(0);
    expect(runs).toEqual(['run']);
    vi.advanceTimersByTime(noFrameMs);
    draw();
    expect(runs).toEqual(['run']);
  });

  it('runs once when no frame comes, and not again at a late frame', () => {
    const { clock, draw } = frames();
    const runs: string[] = [];
    afterPaint(clock, () => runs.push('run'));
    vi.advanceTimersByTime(noFrameMs);
    expect(runs).toEqual(['run']);
    draw();
    vi.advanceTimersByTime(noFrameMs);
    expect(runs).toEqual(['run']);
  });
});
