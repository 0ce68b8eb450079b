// A tap on an option of the exam page to the next painted frame, in headless Chromium against the
// real launcher. Needs `make build` first.
//
//   npx tsx bench/exam-tap.bench.ts
//   ZARVEL_CPU_RATES=1,4,6 npx tsx bench/exam-tap.bench.ts [launcher...]   (see cpuRate.ts and
//   launchers.ts)
//
// Measured inside the page, from the click's time stamp: to its first listener (after the press
// and release before it), to the end of its handlers (the state's update, the save handed to the
// shell and the redraw), to the next animation frame, and to the task after that frame, which
// runs once the frame has been painted. The browser's own event timing adds the way to the
// frame's presentation, in steps of 8 ms. Between the option taps, a tap on the question's text,
// which changes nothing, gives the floor of the same measures.
import type { Page } from 'playwright-core';
import { startBrowser } from '../e2e/support/browser';
import { compared, cpuRates, frameGoal, RateSamples } from './cpuRate';
import { framedAfter, installFrameProbe, type FrameFigures } from './frameProbe';
import { openEach, type Opened } from './launchers';
import { median, quantile, ms } from './stats';

const taps = Number(process.env.ZARVEL_TAPS ?? 120);
const warmUp = 10;
/** Event timing reports only events of at least this duration. */
const timingThreshold = 16;

type Kind = 'option' | 'floor';

interface Tap extends FrameFigures {
  kind: Kind;
}

/** The options' group: a tap inside it is an option's, any other the floor's. */
const optionGroup = '[role="group"]';

// The browser's own timing of every click of at least the threshold, by kind, read at the end.
function installEventTiming(page: Page) {
  return page.evaluate(
    ([threshold, group]) => {
      const timed: Record<Kind, number[]> = { option: [], floor: [] };
      (window as unknown as { timedClicks: typeof timed }).timedClicks = timed;
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries() as PerformanceEventTiming[]) {
          const target = entry.target;
          const kind = target instanceof Element && target.closest(group!) ? 'option' : 'floor';
          if (entry.name === 'click') timed[kind].push(entry.duration);
        }
      }).observe({ type: 'event', durationThreshold: threshold } as PerformanceObserverInit);
    },
    [timingThreshold, optionGroup] as const,
  );
}

const centre = async (page: Page, element: ReturnType<Page['locator']>) => {
  const box = (await element.boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
};

interface Subject extends Opened {
  options: { x: number; y: number }[];
  questionText: { x: number; y: number };
  results: RateSamples<Tap>;
}

const rates = cpuRates();
const browser = await startBrowser();
const subjects: Subject[] = [];
try {
  await openEach(browser, rates, subjects, async ({ page }) => {
    await page.getByRole('button', { name: /شرکت در آزمون/ }).click();
    const tiles = await page.getByRole('group').getByRole('button').all();
    if (tiles.length !== 4) throw new Error(`the exam page shows ${tiles.length} options`);
    // Choosing shows a check mark but keeps each tile's place, so the centres are taken once.
    const options = await Promise.all(tiles.map((tile) => centre(page, tile)));
    const questionText = await centre(page, page.getByRole('main').locator('p').nth(2));
    await installFrameProbe(page, 'click', optionGroup);
    await installEventTiming(page);
    return { options, questionText, results: new RateSamples<Tap>(rates) };
  });

  const tap = async (page: Page, { x, y }: { x: number; y: number }): Promise<Tap> => {
    const figures = await framedAfter(page, () => page.mouse.click(x, y));
    return { ...figures, kind: figures.inside ? 'option' : 'floor' };
  };
  // Each option twice in a row: a choice (replacing the last one), then its withdrawal; an even
  // number of rounds ends on a withdrawal.
  const rounds = 2 * Math.ceil((warmUp + taps * rates.length) / 2);
  for (let i = 0; i < rounds; i++) {
    for (const { app, throttle, options, questionText, results } of subjects) {
      const rate = results.rateOf(i);
      await throttle.set(rate);
      const onOption = await tap(app.page, options[Math.floor(i / 2) % 4]!);
      const onText = await tap(app.page, questionText);
      if (i >= warmUp) {
        results.add(rate, onOption);
        results.add(rate, onText);
      }
    }
  }
  for (const { app, throttle } of subjects) {
    await throttle.set(1);
    const { page } = app;
    const chosen = await page.getByRole('group').getByRole('button', { pressed: true }).count();
    // The shell delivers the saves one after another; the last one withdrew the answer again.
    const storedAnswer = () =>
      (app.storedProgress() as { answers: number[] } | undefined)?.answers[0];
    for (let wait = 0; wait < 50 && storedAnswer() !== 0; wait++) await page.waitForTimeout(100);
    if (chosen !== 0 || storedAnswer() !== 0) {
      throw new Error('the taps did not choose and withdraw as expected');
    }
  }

  const split = (kind: Kind) =>
    subjects.map(({ label, results }) => {
      const samples = new RateSamples<Tap>(rates);
      for (const rate of rates) {
        for (const t of results.of(rate)) if (t.kind === kind) samples.add(rate, t);
      }
      return { label, samples };
    });
  const optionTaps = split('option');
  console.log(
    `${taps} taps at each rate on the options of one question, choosing and withdrawing, ` +
      `the rates in turn`,
  );
  console.log(compared('click to its first listener', optionTaps, (t) => t.delivered));
  console.log(compared('click to the end of its handlers', optionTaps, (t) => t.handled));
  console.log(compared('click to the next animation frame', optionTaps, (t) => t.frame));
  console.log(compared('click to the painted frame', optionTaps, (t) => t.painted, frameGoal));
  console.log(
    compared(
      'floor, a tap that changes nothing: to the painted frame',
      split('floor'),
      (t) => t.painted,
    ),
  );

  // The browser's event timing does not say at which rate a click ran: given for one rate only.
  if (rates.length === 1) {
    for (const { label, app } of subjects) {
      // Clicks under the threshold are not reported; they count as shorter than it.
      const timed = await app.page.evaluate(
        () => (window as unknown as { timedClicks: Record<Kind, number[]> }).timedClicks,
      );
      const clicks = warmUp + taps;
      for (const kind of ['option', 'floor'] as const) {
        const all = [...new Array<number>(clicks - timed[kind].length).fill(0), ...timed[kind]];
        const text = (v: number) => (v >= timingThreshold ? ms(v) : `under ${timingThreshold} ms`);
        console.log(
          `event timing${label ? ` ${label}` : ''}, ${kind} taps (click to the presented ` +
            `frame, in steps of 8 ms): median ${text(median(all))}, ` +
            `90th percentile ${text(quantile(all, 0.9))}`,
        );
      }
    }
  }
} finally {
  for (const { app } of subjects) await app.close();
  await browser.close();
}
