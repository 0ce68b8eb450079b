import { firstFrameEvent } from '../../hostProtocol';

/** The event the page shell waits for to take its splash away. */
export { firstFrameEvent };

function nextFrame(win: Window): Promise<void> {
  return new Promise((resolve) => win.requestAnimationFrame(() => resolve()));
}

/** A task of the window: one queued in a frame's callbacks runs once that frame is drawn. */
function nextTask(win: Window): Promise<void> {
  return new Promise((resolve) => win.setTimeout(resolve, 0));
}

/**
 * Announces the first frame. Called while the screen is first committed, it fires with the frame
 * that draws it, before that frame is painted, so the shell's splash goes in the same frame. A
 * font still loading then is waited for, with one more frame, so the splash never gives way to
 * text waiting for its font. Resolves once that frame is drawn, so that what the caller runs next
 * does not hold up its paint.
 */
export async function announceFirstFrame(win: Window = window): Promise<void> {
  await nextFrame(win);
  const fonts = win.document.fonts;
  if (fonts && fonts.status !== 'loaded') {
    await fonts.ready;
    await nextFrame(win);
  }
  win.dispatchEvent(new Event(firstFrameEvent));
  await nextTask(win);
}
