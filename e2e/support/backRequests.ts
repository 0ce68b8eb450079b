// The host's three ways of asking to go back, as a user gives them to the window.
import type { Page } from 'playwright-core';

/** The mouse's back button, pressed and released over the page. */
async function mouseBack(page: Page) {
  const cdp = await page.context().newCDPSession(page);
  for (const type of ['mousePressed', 'mouseReleased'] as const) {
    await cdp.send('Input.dispatchMouseEvent', {
      type,
      x: 490,
      y: 300,
      button: 'back',
      clickCount: 1,
    });
  }
  await cdp.detach();
}

export const backRequests: [string, (page: Page) => Promise<unknown>][] = [
  ['the browser back', (page) => page.goBack()],
  ['Alt+Left', (page) => page.keyboard.press('Alt+ArrowLeft')],
  ['the mouse back button', mouseBack],
];
