// The answer key opened over the quick entry, from the tap to the painted frame, and the exam
// clock's tick, as a task and to its painted frame, in headless Chromium against the real
// launcher. Needs `make build` first.
//
//   npx tsx bench/answer-key-and-clock.bench.ts
//   ZARVEL_CPU_RATES=1,4,6 npx tsx bench/answer-key-and-clock.bench.ts [launcher...]   (see
//   cpuRate.ts and launchers.ts)
//
// The opening is measured inside the page, from the click's time stamp (see frameProbe.ts). The
// click is the mouse's, at the button's centre taken once before the sheet is first drawn: a
// locator's click first asks the page for the button by role and name, which reads the styles of
// the kept sheet's hidden tiles too, and Chromium then styles those tiles again at the opening;
// its check of the target also runs in the page during the press and the release. Neither is a
// candidate's tap. The clock's tick is measured by wrapping the page's one-second timer before
// the page starts: from the tick's start to the end of its task (the state's update, the redraw
// React makes in that task's microtasks, and every tenth second's save), and to the painted
// frame.
import type { Page } from 'playwright-core';
import { startBrowser } from '../e2e/support/browser';
import { answerKey, home, homeLabel, quick } from '../app/src/texts';
import { compared, cpuRates, RateSamples } from './cpuRate';
import { framedAfter, installFrameProbe, type FrameFigures } from './frameProbe';
import { openEach, type Opened } from './launchers';

const opens = Number(process.env.ZARVEL_OPENS ?? 15);
const ticks = Number(process.env.ZARVEL_TICKS ?? 15);
const warmUp = 3;
const tickMark = 'zarvel-bench-tick ';
const openGoal = (rate: number) => (rate === 6 ? 50 : undefined);
const tickGoal = (rate: number) => (rate === 6 ? 4 : undefined);

/** A tick's figures: to the end of its task, and to its painted frame. */
interface Figures {
  handled: number;
  painted: number;
}

/** Wraps every one-second timer of the page, before its scripts run, to time each tick. */
function installTickProbe(page: Page) {
  return page.addInitScript((mark) => {
    const original = window.setInterval;
    window.setInterval = ((handler: TimerHandler, timeout?: number, ...rest: unknown[]) => {
      if (typeof handler !== 'function' || timeout !== 1000) {
        return original(handler, timeout, ...rest);
      }
      return original(
        () => {
          const t0 = performance.now();
          (handler as () => void)();
          // Queued after the redraw that the tick's update queued, so it runs after it.
          queueMicrotask(() => {
            const handled = performance.now() - t0;
            requestAnimationFrame(() => {
              const after = new MessageChannel();
              after.port1.onmessage = () =>
                console.log(mark + JSON.stringify({ handled, painted: performance.now() - t0 }));
              after.port2.postMessage(null);
            });
          });
        },
        timeout,
        ...rest,
      );
    }) as typeof window.setInterval;
  }, tickMark);
}

/** Waits for the next tick's figures. */
async function nextTick(page: Page): Promise<Figures> {
  const message = await page.waitForEvent('console', {
    predicate: (m) => m.text().startsWith(tickMark),
    timeout: 10_000,
  });
  return JSON.parse(message.text().slice(tickMark.length)) as Figures;
}

interface Subject extends Opened {
  /** The centre of the quick entry's button that opens the answer key. */
  opener: { x: number; y: number };
  openings: RateSamples<FrameFigures>;
  ticks: RateSamples<Figures>;
  advanced: number;
}

const rates = cpuRates();
const browser = await startBrowser();
const subjects: Subject[] = [];
try {
  await openEach(browser, rates, subjects, async (app) => {
    await installTickProbe(app.page);
    await app.reload();
    await app.page.getByRole('button', { name: home.quickTitle }).click();
    await installFrameProbe(app.page, 'click');
    const box = (await app.page.getByRole('button', { name: quick.viewKey }).boundingBox())!;
    return {
      opener: { x: box.x + box.width / 2, y: box.y + box.height / 2 },
      openings: new RateSamples<FrameFigures>(rates),
      ticks: new RateSamples<Figures>(rates),
      advanced: 0,
    };
  });

  for (let i = 0; i < warmUp + opens * rates.length; i++) {
    for (const { app, throttle, opener, openings } of subjects) {
      const { page } = app;
      const sheet = page.getByRole('dialog', { name: answerKey.title });
      const rate = openings.rateOf(i);
      await throttle.set(rate);
      const figures = await framedAfter(page, () => page.mouse.click(opener.x, opener.y));
      await throttle.set(1);
      const tiles = await sheet.getByRole('listitem').count();
      if (tiles === 0) throw new Error('the answer key opened without tiles');
      if (i >= warmUp) openings.add(rate, figures);
      await page.keyboard.press('Escape');
      await sheet.waitFor({ state: 'hidden' });
    }
  }
  console.log(`answer key over the quick entry, all questions, opened ${opens} times at each rate`);
  const openRuns = subjects.map(({ label, openings }) => ({ label, samples: openings }));
  console.log(compared('  tap to the end of its handlers', openRuns, (f) => f.handled));
  console.log(compared('  tap to the painted frame', openRuns, (f) => f.painted, openGoal));

  const shown: (string | null)[] = [];
  for (const { app } of subjects) {
    await app.page.getByRole('button', { name: homeLabel }).click();
    await app.page.getByRole('button', { name: home.takeExam }).click();
    await app.page.getByRole('timer').waitFor();
    shown.push(await app.page.getByRole('timer').textContent());
  }
  for (let i = 0; i < warmUp + ticks * rates.length; i++) {
    for (const [n, subject] of subjects.entries()) {
      const { app, throttle } = subject;
      const rate = subject.ticks.rateOf(i);
      await throttle.set(rate);
      const figures = await nextTick(app.page);
      await throttle.set(1);
      const now = await app.page.getByRole('timer').textContent();
      if (now !== shown[n]) subject.advanced++;
      shown[n] = now;
      if (i >= warmUp) subject.ticks.add(rate, figures);
    }
  }
  console.log(`exam clock, ${ticks} ticks at each rate, every tenth with its save`);
  for (const { label, advanced } of subjects) {
    console.log(
      `  ${label ? `${label}: ` : ''}${advanced} of ${warmUp + ticks * rates.length} ticks ` +
        `advanced the clock shown`,
    );
  }
  const tickRuns = subjects.map(({ label, ticks }) => ({ label, samples: ticks }));
  console.log(compared('  tick to the end of its task', tickRuns, (f) => f.handled, tickGoal));
  console.log(compared('  tick to the painted frame', tickRuns, (f) => f.painted));
} finally {
  for (const { app } of subjects) await app.close();
  await browser.close();
}
