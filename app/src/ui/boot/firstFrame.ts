/** The event the page shell waits for to take its splash away. */
export const firstFrameEvent = 'zarvel-first-frame';

function nextFrame(win: Window): Promise<void> {
  return new Promise((resolve) => win.requestAnimationFrame(() => resolve()));
}

/**
 * Announces the first frame once the screen has been drawn with its font, so the splash never
 * gives way to a blank page or to text still waiting for the font.
 */
export async function announceFirstFrame(win: Window = window): Promise<void> {
  await nextFrame(win);
  const fonts = win.document.fonts;
  if (fonts && fonts.status !== 'loaded') {
    await fonts.ready;
    await nextFrame(win);
  }
  win.dispatchEvent(new Event(firstFrameEvent));
}
