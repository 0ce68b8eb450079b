// A fresh page in the app window's size that reports the wall-clock time of its first frame.
import type { Browser, Page } from 'playwright-core';
import { firstFrameEvent } from '../app/src/ui/boot/firstFrame';

const probeMark = 'zarvel-bench-first-frame ';

/** Wall-clock milliseconds, on the same clock as the page's report and file times. */
export const wallNow = () => performance.timeOrigin + performance.now();

export interface FramePage {
  page: Page;
  /** Resolves with the wall-clock time of the first frame of the next document loaded. */
  framed: Promise<number>;
}

export async function framePage(browser: Browser): Promise<FramePage> {
  const context = await browser.newContext({ viewport: { width: 980, height: 850 } });
  const page = await context.newPage();
  await page.addInitScript(
    ([event, mark]) => {
      addEventListener(event!, () =>
        console.log(mark + (performance.timeOrigin + performance.now())),
      );
    },
    [firstFrameEvent, probeMark],
  );
  const framed = page
    .waitForEvent('console', { predicate: (m) => m.text().startsWith(probeMark), timeout: 60_000 })
    .then((m) => Number(m.text().slice(probeMark.length)));
  return { page, framed };
}
