import { describe, expect, it } from 'vitest';
import { liftMargin, noticeLift, type Span } from './noticeLift';

// The notice as it stands unlifted near the bottom of an 850-high window, 300 wide, centred.
const notice: Span = { top: 778, bottom: 826, left: 340, right: 640 };
const control = (top: number, bottom: number, left = 246, right = 734): Span => ({
  top,
  bottom,
  left,
  right,
});

describe('how far a notice rises', () => {
  it.each([
    ['no focused control', null, 0],
    ['a control well above it', control(600, 640), 0],
    ['a control beside it', control(790, 825, 650, 734), 0],
    ['a control under it', control(799, 834), 826 - 799 + liftMargin],
    ['a control just below its top', control(780, 820), 826 - 780 + liftMargin],
    ['a control that ends within the margin above it', control(740, 775), 826 - 740 + liftMargin],
    ['a control as tall as the window', control(0, 850), 0],
  ])('%s', (_case, focused, lift) => {
    expect(noticeLift(notice, focused)).toBe(lift);
  });
});
