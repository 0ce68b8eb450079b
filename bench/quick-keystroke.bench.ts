// A keystroke in a quick-entry count field to the next painted frame, in headless Chromium
// against the real launcher; then the tap that opens the answer key over the quick entry, with
// its tiles built as they come into view and, for comparison, all built at once. Needs
// `make build` first.
//
//   npx tsx bench/quick-keystroke.bench.ts
//
// Measured inside the page, from the event's time stamp: to the end of its handlers (the state's
// update and the redraw), to the next animation frame, and to the task after that frame, which
// runs once the frame has been painted.
import type { Page } from 'playwright-core';
import { openApp } from '../e2e/support/app';
import { startBrowser } from '../e2e/support/browser';
import { median, quantile, ms } from './stats';

const keystrokes = Number(process.env.ZARVEL_KEYSTROKES ?? 100);
const opens = Number(process.env.ZARVEL_OPENS ?? 15);
const warmUp = 10;
const goalMs = 16;
const probeMark = 'zarvel-bench-frame ';

interface Figures {
  handled: number;
  frame: number;
  painted: number;
}

// Capturing on the document runs before the page's own handlers, the window's bubbling
// listener after them. The figures come back through the console, so that no script of the
// driver runs on the page's thread while it is measured.
function installProbe(page: Page) {
  return page.evaluate((mark) => {
    let start: number | null = null;
    for (const type of ['input', 'click']) {
      document.addEventListener(
        type,
        (event) => {
          start = event.timeStamp;
        },
        true,
      );
      window.addEventListener(type, () => {
        if (start === null) return;
        const t0 = start;
        start = null;
        const handled = performance.now() - t0;
        requestAnimationFrame(() => {
          const frame = performance.now() - t0;
          const after = new MessageChannel();
          after.port1.onmessage = () => {
            const painted = performance.now() - t0;
            console.log(`${mark}${type} ${JSON.stringify({ handled, frame, painted })}`);
          };
          after.port2.postMessage(null);
        });
      });
    }
  }, probeMark);
}

/** Runs the action and returns the figures the probe reports for its event of that type. */
async function measured(
  page: Page,
  type: 'input' | 'click',
  action: () => Promise<void>,
): Promise<Figures> {
  const mark = `${probeMark}${type} `;
  const reported = page.waitForEvent('console', {
    predicate: (message) => message.text().startsWith(mark),
  });
  await action();
  return JSON.parse((await reported).text().slice(mark.length)) as Figures;
}

const browser = await startBrowser();
const app = await openApp(browser, {
  progress: { introSeen: true, province: 'تهران', quota: 'آزاد' },
});
try {
  const { page } = app;
  await page.getByRole('button', { name: /ورود سریع نتایج/ }).click();
  const subjects = await page.getByRole('group').all();
  await installProbe(page);

  // Each keystroke replaces the selected text of a correct or wrong field with one digit; every
  // sum stays valid, so each redraw also estimates the ranks.
  const results: Figures[] = [];
  for (let i = 0; i < warmUp + keystrokes; i++) {
    const subject = subjects[i % subjects.length]!;
    const field = subject.getByRole('textbox').nth(Math.floor(i / subjects.length) % 2);
    await field.click();
    const figures = await measured(page, 'input', () => page.keyboard.press(String(1 + (i % 4))));
    if (i >= warmUp) results.push(figures);
  }
  if (!(await page.getByRole('button', { name: 'مشاهدهٔ کارنامه' }).isEnabled())) {
    throw new Error('the sheet became invalid: the keystrokes did not measure the full redraw');
  }

  const summary = (name: string, pick: (k: Figures) => number, of = results) => {
    const values = of.map(pick);
    return `${name}: median ${ms(median(values))}, 90th percentile ${ms(quantile(values, 0.9))}`;
  };
  console.log(`${results.length} keystrokes in a count field, each redrawing a valid sheet`);
  console.log(summary('input event to the end of its handlers', (k) => k.handled));
  console.log(summary('input event to the next animation frame', (k) => k.frame));
  const painted = median(results.map((k) => k.painted));
  console.log(
    summary('input event to the painted frame', (k) => k.painted) +
      ` (goal <= ${goalMs} ms: ${painted <= goalMs ? 'goal met' : 'GOAL MISSED'})`,
  );

  // The page has the observer it builds lazily with; without it every tile is built at once.
  const keyButton = page.getByRole('button', { name: 'مشاهدهٔ کلید و پاسخ‌های تشریحی' });
  const sheet = page.getByRole('dialog');
  await page.evaluate(() => {
    const w = window as unknown as Record<string, unknown>;
    w.zarvelObserver = w.IntersectionObserver;
  });
  const openings: Record<'lazy' | 'all', Figures[]> = { lazy: [], all: [] };
  for (let i = 0; i < 2 * (opens + 2); i++) {
    const form = i % 2 === 0 ? 'lazy' : 'all';
    await page.evaluate((lazy) => {
      const w = window as unknown as Record<string, unknown>;
      w.IntersectionObserver = lazy ? w.zarvelObserver : undefined;
    }, form === 'lazy');
    const figures = await measured(page, 'click', () => keyButton.click());
    if (i >= 4) openings[form].push(figures);
    const tiles = await sheet.getByRole('listitem').count();
    if ((form === 'all') !== (tiles === 135)) throw new Error(`${tiles} tiles built (${form})`);
    await page.keyboard.press('Escape');
    await sheet.waitFor({ state: 'detached' });
  }
  const lazy = median(openings.lazy.map((k) => k.painted));
  const all = median(openings.all.map((k) => k.painted));
  console.log(`answer key opened ${opens} times each way, alternating:`);
  console.log(
    summary(
      '  tiles built as they come into view, tap to painted frame',
      (k) => k.painted,
      openings.lazy,
    ),
  );
  console.log(
    summary('  all 135 tiles built at once, tap to painted frame', (k) => k.painted, openings.all),
  );
  console.log(
    summary(
      '  tiles built as they come into view, tap to end of handlers',
      (k) => k.handled,
      openings.lazy,
    ),
  );
  console.log(
    summary(
      '  all 135 tiles built at once, tap to end of handlers',
      (k) => k.handled,
      openings.all,
    ),
  );
  console.log(`  lazy / all: ${(lazy / all).toFixed(2)}`);
} finally {
  await app.close();
  await browser.close();
}
