// A tap on an option of the exam page to the next painted frame, in headless Chromium against the
// real launcher. Needs `make build` first.
//
//   npx tsx bench/exam-tap.bench.ts
//
// Measured inside the page, from the click's time stamp: to its first listener (after the press
// and release before it), to the end of its handlers (the state's update, the save handed to the
// shell and the redraw), to the next animation frame, and to the task after that frame, which
// runs once the frame has been painted. The browser's own event timing adds the way to the
// frame's presentation, in steps of 8 ms. Between the option taps, a tap on the question's text,
// which changes nothing, gives the floor of the same measures.
import type { Page } from 'playwright-core';
import { openApp } from '../e2e/support/app';
import { startBrowser } from '../e2e/support/browser';
import { median, quantile, ms } from './stats';

const taps = Number(process.env.ZARVEL_TAPS ?? 120);
const warmUp = 10;
const goalMs = 16;
const probeMark = 'zarvel-bench-tap ';
/** Event timing reports only events of at least this duration. */
const timingThreshold = 16;

type Kind = 'option' | 'floor';

interface Tap {
  kind: Kind;
  /** To the first click listener. */
  delivered: number;
  handled: number;
  frame: number;
  painted: number;
}

// Capturing on the document runs before the page's own handlers, the window's bubbling listener
// after them. The figures come back through the console, so that no script of the driver runs on
// the page's thread while a tap is measured.
function installProbe(page: Page) {
  return page.evaluate(
    ([mark, threshold]) => {
      // Inline, not a named helper: the evaluated function must not call into the bundler's
      // own helpers, which the page does not have.
      let start: number | null = null;
      let delivered = 0;
      document.addEventListener(
        'click',
        (event) => {
          start = event.timeStamp;
          delivered = performance.now() - start;
        },
        true,
      );
      window.addEventListener('click', (event) => {
        if (start === null) return;
        const t0 = start;
        const target = event.target;
        const kind =
          target instanceof Element && target.closest('[role="group"]') ? 'option' : 'floor';
        start = null;
        const handled = performance.now() - t0;
        requestAnimationFrame(() => {
          const frame = performance.now() - t0;
          const after = new MessageChannel();
          after.port1.onmessage = () => {
            const painted = performance.now() - t0;
            console.log(mark + JSON.stringify({ kind, delivered, handled, frame, painted }));
          };
          after.port2.postMessage(null);
        });
      });
      const timed: Record<Kind, number[]> = { option: [], floor: [] };
      (window as unknown as { timedClicks: typeof timed }).timedClicks = timed;
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries() as PerformanceEventTiming[]) {
          const target = entry.target;
          const kind =
            target instanceof Element && target.closest('[role="group"]') ? 'option' : 'floor';
          if (entry.name === 'click') timed[kind].push(entry.duration);
        }
      }).observe({ type: 'event', durationThreshold: threshold } as PerformanceObserverInit);
    },
    [probeMark, timingThreshold] as const,
  );
}

const centre = async (page: Page, element: ReturnType<Page['locator']>) => {
  const box = (await element.boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
};

const browser = await startBrowser();
const app = await openApp(browser, {
  progress: { introSeen: true, province: 'تهران', quota: 'آزاد' },
});
try {
  const { page } = app;
  await page.getByRole('button', { name: /شرکت در آزمون/ }).click();
  const tiles = await page.getByRole('group').getByRole('button').all();
  if (tiles.length !== 4) throw new Error(`the exam page shows ${tiles.length} options`);
  // Choosing shows a check mark but keeps each tile's place, so the centres are taken once.
  const options = await Promise.all(tiles.map((tile) => centre(page, tile)));
  const questionText = await centre(page, page.getByRole('main').locator('p').nth(2));
  await installProbe(page);

  const tap = async ({ x, y }: { x: number; y: number }) => {
    const reported = page.waitForEvent('console', {
      predicate: (message) => message.text().startsWith(probeMark),
    });
    await page.mouse.click(x, y);
    return JSON.parse((await reported).text().slice(probeMark.length)) as Tap;
  };
  // Each option twice in a row: a choice (replacing the last one), then its withdrawal.
  const results: Tap[] = [];
  for (let i = 0; i < warmUp + taps; i++) {
    const onOption = await tap(options[Math.floor(i / 2) % 4]!);
    const onText = await tap(questionText);
    if (i >= warmUp) results.push(onOption, onText);
  }
  const chosen = await page.getByRole('group').getByRole('button', { pressed: true }).count();
  // The shell delivers the saves one after another; the last one withdrew the answer again.
  const storedAnswer = () =>
    (app.storedProgress() as { answers: number[] } | undefined)?.answers[0];
  for (let wait = 0; wait < 50 && storedAnswer() !== 0; wait++) await page.waitForTimeout(100);
  if (chosen !== 0 || storedAnswer() !== 0) {
    throw new Error('the taps did not choose and withdraw as expected');
  }

  const summary = (name: string, kind: Kind, pick: (t: Tap) => number) => {
    const values = results.filter((t) => t.kind === kind).map(pick);
    return `${name}: median ${ms(median(values))}, 90th percentile ${ms(quantile(values, 0.9))}`;
  };
  const optionTaps = results.filter((t) => t.kind === 'option');
  console.log(`${optionTaps.length} taps on the options of one question, choosing and withdrawing`);
  console.log(summary('click to its first listener', 'option', (t) => t.delivered));
  console.log(summary('click to the end of its handlers', 'option', (t) => t.handled));
  console.log(summary('click to the next animation frame', 'option', (t) => t.frame));
  const painted = median(optionTaps.map((t) => t.painted));
  console.log(
    summary('click to the painted frame', 'option', (t) => t.painted) +
      ` (goal <= ${goalMs} ms: ${painted <= goalMs ? 'goal met' : 'GOAL MISSED'})`,
  );
  console.log(
    summary('floor, a tap that changes nothing: to the painted frame', 'floor', (t) => t.painted),
  );

  // Clicks under the threshold are not reported; they count as shorter than it.
  const timed = await page.evaluate(
    () => (window as unknown as { timedClicks: Record<Kind, number[]> }).timedClicks,
  );
  const clicks = warmUp + taps;
  for (const kind of ['option', 'floor'] as const) {
    const all = [...new Array<number>(clicks - timed[kind].length).fill(0), ...timed[kind]];
    const text = (v: number) => (v >= timingThreshold ? ms(v) : `under ${timingThreshold} ms`);
    console.log(
      `event timing, ${kind} taps (click to the presented frame, in steps of 8 ms): ` +
        `median ${text(median(all))}, 90th percentile ${text(quantile(all, 0.9))}`,
    );
  }
} finally {
  await app.close();
  await browser.close();
}
