// A redraw of the report page, with the estimates, the outlook and every figure computed afresh,
// to the next painted frame, in headless Chromium against the real launcher. Needs `make build`
// first.
//
//   npx tsx bench/report-redraw.bench.ts
//   ZARVEL_CPU_RATES=1,4,6 npx tsx bench/report-redraw.bench.ts [launcher...]   (see cpuRate.ts
//   and launchers.ts)
//
// The report has no control that redraws it in place, so the benchmark takes the screen's state
// from the drawn tree and makes the updates itself, through the quick entry's edit of the sheet
// that the report shows: each one flips the first subject between all right and all blank (both
// valid sheets, so every figure on the page changes). Each update is made at the start of a
// frame, in an animation-frame callback, so that the frame it lands in is the one measured: from
// the update to the end of the redraw (React renders such an update at once, in a microtask),
// and to the task after that frame's style, layout and paint.
import type { Page } from 'playwright-core';
import { startBrowser } from '../e2e/support/browser';
import { compared, cpuRates, RateSamples } from './cpuRate';
import { openEach, type Opened } from './launchers';
import { gradeToReport, installFigureFlip } from './reportPage';

const redraws = Number(process.env.ZARVEL_REDRAWS ?? 200);
/** Redraws at one rate before the next, so the rate's round trip stays out of the frames. */
const batch = 20;
const warmUp = 20;
const goal = (rate: number) => (rate === 1 || rate === 6 ? 16 : undefined);

interface Figures {
  rendered: number;
  painted: number;
  /** The page's text had changed when the update's task ended. */
  seen: boolean;
}

const measure = (page: Page, count: number) =>
  page.evaluate(async (count) => {
    const main = document.querySelector('main')!;
    const { flipFigures } = window as unknown as { flipFigures(): void };
    const figures: Figures[] = [];
    for (let i = 0; i < count; i++) {
      const f = await new Promise<Figures>((resolve) =>
        requestAnimationFrame(() => {
          const before = main.textContent;
          const t0 = performance.now();
          flipFigures();
          queueMicrotask(() => {
            const rendered = performance.now() - t0;
            const seen = main.textContent !== before;
            // Runs once this frame's style, layout and paint are done.
            const after = new MessageChannel();
            after.port1.onmessage = () =>
              resolve({ rendered, painted: performance.now() - t0, seen });
            after.port2.postMessage(null);
          });
        }),
      );
      figures.push(f);
    }
    return figures;
  }, count);

const rates = cpuRates();
const browser = await startBrowser();
const subjects: (Opened & { results: RateSamples<Figures> })[] = [];
try {
  await openEach(browser, rates, subjects, async ({ page }) => {
    // A graded exam with some answers, so the report shows an outlook and both tables.
    await gradeToReport(page, 30);
    await installFigureFlip(page);
    await measure(page, warmUp);
    return { results: new RateSamples<Figures>(rates) };
  });
  for (let i = 0; i < Math.ceil(redraws / batch) * rates.length; i++) {
    for (const { app, throttle, results } of subjects) {
      const rate = results.rateOf(i);
      await throttle.set(rate);
      for (const f of await measure(app.page, batch)) results.add(rate, f);
      await throttle.set(1);
    }
  }

  const all = subjects.flatMap(({ results }) => results.all());
  const seen = all.filter((f) => f.seen).length;
  console.log(
    `${all.length} redraws of the report page in batches of ${batch} at each rate in turn, ` +
      `every figure changing (${seen} of them already drawn when the update's own task ended)`,
  );
  const runs = subjects.map(({ label, results }) => ({ label, samples: results }));
  console.log(compared('update to the end of the redraw', runs, (f) => f.rendered, undefined, 2));
  console.log(compared('update to the end of its painted frame', runs, (f) => f.painted, goal, 2));
} finally {
  for (const { app } of subjects) await app.close();
  await browser.close();
}
