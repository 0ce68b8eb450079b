// A redraw of the report page, with the estimates, the outlook and every figure computed afresh,
// to the next painted frame, in headless Chromium against the real launcher. Needs `make build`
// first.
//
//   npx tsx bench/report-redraw.bench.ts
//
// The report has no control that redraws it in place, so the benchmark takes the screen's state
// from the drawn tree and makes the updates itself: each one flips the first subject between all
// right and all blank (both valid sheets, so every figure on the page changes) and notifies the
// screen, as every operation of the state does. Each update is made at the start of a frame, in
// an animation-frame callback, so that the frame it lands in is the one measured: from the
// update to the end of the redraw (React renders such an update at once, in a microtask), and to
// the task after that frame's style, layout and paint.
import { openApp } from '../e2e/support/app';
import { startBrowser } from '../e2e/support/browser';
import { gradeToReport, storedProfile } from './reportPage';
import { median, quantile, ms as msWith } from './stats';

const redraws = Number(process.env.ZARVEL_REDRAWS ?? 200);
const warmUp = 20;
const ms = (value: number) => msWith(value, 2);
const goalMs = 16;

interface Figures {
  rendered: number;
  painted: number;
  /** The page's text had changed when the update's task ended. */
  seen: boolean;
}

const browser = await startBrowser();
const app = await openApp(browser, {
  progress: storedProfile,
});
try {
  const { page } = app;
  // A graded exam with some answers, so the report shows an outlook and both tables.
  await gradeToReport(page, 30);

  const results = await page.evaluate(
    async ([count, skip]) => {
      interface Screen {
        page: string;
        scoreSheet: { tallies: number[][]; data: { counts: number[] } };
        filterProvinces(text: string): void;
      }
      // The screen provider's props hold the state; walk up from a drawn element to it.
      const main = document.querySelector('main')!;
      const key = Object.keys(main).find((k) => k.startsWith('__reactFiber$'))!;
      type Fiber = { return: Fiber | null; memoizedProps?: { state?: Screen } };
      let fiber = (main as unknown as Record<string, Fiber>)[key] ?? null;
      while (fiber && !fiber.memoizedProps?.state?.filterProvinces) fiber = fiber.return;
      const state = fiber!.memoizedProps!.state!;
      if (state.page !== 'report') throw new Error('not on the report page');
      const n = state.scoreSheet.data.counts[0]!;

      // No named functions in here: the script runner would wrap them in a helper that the
      // page does not have.
      const figures: Figures[] = [];
      for (let i = 0; i < count + skip; i++) {
        const f = await new Promise<Figures>((resolve) =>
          requestAnimationFrame(() => {
            const before = main.textContent;
            const tally = state.scoreSheet.tallies[0]!;
            const allRight = tally[0] === n;
            tally[0] = allRight ? 0 : n;
            tally[1] = 0;
            tally[2] = allRight ? n : 0;
            const t0 = performance.now();
            // The same notification as every state operation; the filter is not on this page.
            state.filterProvinces('');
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
        if (i >= skip) figures.push(f);
      }
      return figures;
    },
    [redraws, warmUp],
  );

  const summary = (name: string, pick: (f: Figures) => number) => {
    const values = results.map(pick);
    return `${name}: median ${ms(median(values))}, 90th percentile ${ms(quantile(values, 0.9))}, max ${ms(Math.max(...values))}`;
  };
  const seen = results.filter((f) => f.seen).length;
  console.log(
    `${results.length} redraws of the report page, every figure changing ` +
      `(${seen} of them already drawn when the update's own task ended)`,
  );
  console.log(summary('update to the end of the redraw', (f) => f.rendered));
  const painted = median(results.map((f) => f.painted));
  console.log(
    summary('update to the end of its painted frame', (f) => f.painted) +
      ` (goal <= ${goalMs} ms: ${painted <= goalMs ? 'goal met' : 'GOAL MISSED'})`,
  );
} finally {
  await app.close();
  await browser.close();
}
