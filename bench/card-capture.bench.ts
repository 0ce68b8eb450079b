// The report card saved as an image: from the press of the save button to the page shell's
// download call with the PNG, and to the browser's download, in headless Chromium against the
// real launcher. Needs `make build` first.
//
//   npx tsx bench/card-capture.bench.ts
//   ZARVEL_CPU_RATES=1,4,6 npx tsx bench/card-capture.bench.ts [launcher...]   (see cpuRate.ts
//   and launchers.ts)
//
// The shell's downloadCard is wrapped so that the page itself reports when the capture handed
// over its PNG. The first press of a page (logo and font not yet in the browser's cache, the
// capture's script run for the first time) is given apart, as soon as the report shows and after
// a few seconds of reading it (ZARVEL_READING_MS): each rate gets fresh pages for it, the rates in
// turn, and then one page takes the later presses, the rates in turn: presses of the card as
// the last press saved it, whose PNG the capture keeps, and presses just after every figure of
// the card changed (the report redrawn and its frame painted), which paint and encode it anew.
//
// The PNG is encoded in a worker: Chromium's CPU slow-down holds back the page's thread, not the
// worker's, so at a rate above 1 the encoding's share (about 45 ms here) is still timed at full
// speed. On a slow laptop it runs on another core, at that core's speed.
import type { Browser, Page } from 'playwright-core';
import { openApp, type OpenedApp } from '../e2e/support/app';
import { startBrowser } from '../e2e/support/browser';
import { report } from '../app/src/texts';
import { compared, CpuThrottle, cpuRates, RateSamples } from './cpuRate';
import { launcherLabel, launcherPrograms } from './launchers';
import { gradeToReport, installFigureFlip, storedProfile } from './reportPage';
import { median } from './stats';

const captures = Number(process.env.ZARVEL_CAPTURES ?? 20);
const firstPresses = Number(process.env.ZARVEL_FIRST_PRESSES ?? 3);
/** How long the candidate reads the report before the first press of the second kind. */
const readingMs = Number(process.env.ZARVEL_READING_MS ?? 3000);
const goal = (rate: number) => (rate === 6 ? 150 : undefined);

interface Capture {
  /** Press to the shell's download call. */
  inPage: number;
  /** Press to the browser's download event, seen by the driver. */
  toDownload: number;
  bytes: number;
}

async function reportPage(
  browser: Browser,
  program: string,
): Promise<{ app: OpenedApp; throttle: CpuThrottle }> {
  const app = await openApp(browser, { program, progress: storedProfile });
  const { page } = app;
  await gradeToReport(page, 1);
  await page.evaluate(() => {
    const original = window.downloadCard;
    const calls: { at: number; length: number }[] = [];
    (window as unknown as { downloadCalls: typeof calls }).downloadCalls = calls;
    window.downloadCard = (base64: string) => {
      calls.push({ at: performance.now(), length: base64.length });
      original(base64);
    };
  });
  return { app, throttle: await CpuThrottle.of(page) };
}

/** Changes every figure of the report and waits until the redraw's frame has been painted. */
const changeFigures = (page: Page) =>
  page.evaluate(
    () =>
      new Promise<void>((resolve) => {
        (window as unknown as { flipFigures(): void }).flipFigures();
        requestAnimationFrame(() => setTimeout(resolve));
      }),
  );

async function capture(page: Page, n: number): Promise<Capture> {
  const save = page.getByRole('button', { name: report.saveImage });
  const downloading = page.waitForEvent('download');
  const started = Date.now();
  const pressedAt = await save.evaluate((button: HTMLElement) => {
    const at = performance.now();
    button.click();
    return at;
  });
  const handed = await page.waitForFunction(
    (n) =>
      (window as unknown as { downloadCalls: { at: number; length: number }[] }).downloadCalls[n],
    n,
  );
  const call = (await handed.jsonValue()) as { at: number; length: number };
  await downloading;
  return {
    inPage: call.at - pressedAt,
    toDownload: Date.now() - started,
    bytes: (call.length * 3) / 4,
  };
}

const rates = cpuRates();
const browser = await startBrowser();
const later: {
  label: string;
  app: OpenedApp;
  throttle: CpuThrottle;
  samples: RateSamples<Capture>;
  changed: RateSamples<Capture>;
}[] = [];
try {
  const firstOf = () =>
    launcherPrograms.map((program) => ({
      program,
      label: launcherLabel(program),
      samples: new RateSamples<Capture>(rates),
    }));
  // A first press as soon as the report shows, and one after the candidate has read it a while,
  // at the same rate, which leaves the page idle time to ready the capture.
  const first = firstOf();
  const firstAfterReading = firstOf();
  for (let i = 0; i < firstPresses * rates.length; i++) {
    for (const [runs, reading] of [
      [first, 0],
      [firstAfterReading, readingMs],
    ] as const) {
      for (const { program, samples } of runs) {
        const rate = samples.rateOf(i);
        const { app, throttle } = await reportPage(browser, program);
        try {
          if (i === 0 && reading === 0) await throttle.check(app.page, rates);
          await throttle.set(rate);
          if (reading > 0) await app.page.waitForTimeout(reading);
          samples.add(rate, await capture(app.page, 0));
        } finally {
          await app.close();
        }
      }
    }
  }

  for (const program of launcherPrograms) {
    const { app, throttle } = await reportPage(browser, program);
    await installFigureFlip(app.page);
    later.push({
      label: launcherLabel(program),
      app,
      throttle,
      samples: new RateSamples(rates),
      changed: new RateSamples(rates),
    });
    await capture(app.page, 0);
  }
  let pressed = 1;
  for (let i = 0; i < captures * rates.length; i++) {
    for (const { app, throttle, samples } of later) {
      const rate = samples.rateOf(i);
      await throttle.set(rate);
      samples.add(rate, await capture(app.page, pressed));
    }
    pressed++;
  }
  for (let i = 0; i < captures * rates.length; i++) {
    for (const { app, throttle, changed } of later) {
      const rate = changed.rateOf(i);
      await throttle.set(rate);
      await changeFigures(app.page);
      changed.add(rate, await capture(app.page, pressed));
    }
    pressed++;
  }

  const bytes = median(later[0]!.samples.all().map((c) => c.bytes));
  console.log(
    `card PNG of about ${(bytes / 1024).toFixed(0)} KiB; ${firstPresses} first presses of a ` +
      `fresh page and ${captures} later presses at each rate`,
  );
  console.log(compared('first press to the download call', first, (c) => c.inPage, goal, 0));
  console.log(
    compared(
      `first press after ${readingMs / 1000} s of reading the report, to the download call`,
      firstAfterReading,
      (c) => c.inPage,
      goal,
      0,
    ),
  );
  console.log(compared('later press to the download call', later, (c) => c.inPage, goal, 0));
  console.log(
    compared(
      "later press to the browser's download event, seen by the driver",
      later,
      (c) => c.toDownload,
      undefined,
      0,
    ),
  );
  const changed = later.map(({ label, changed }) => ({ label, samples: changed }));
  console.log(
    compared(
      'later press just after every figure of the card changed, to the download call',
      changed,
      (c) => c.inPage,
      goal,
      0,
    ),
  );
} finally {
  for (const { app } of later) await app.close();
  await browser.close();
}
