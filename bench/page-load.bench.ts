// Page load against the real launcher in headless Chromium: archive size, bytes fetched before
// the first frame, time to the first frame next to the time of an empty page from the same
// launcher, and the decode time of the exam data document. Needs `make build` first.
import { statSync } from 'node:fs';
import { join } from 'node:path';
import type { Browser } from 'playwright-core';
import { startBrowser } from '../e2e/support/browser';
import { repoRoot, startLauncher } from '../e2e/support/launcher';
import { timing } from '../app/src/ui/loadExamData';
import { firstFrameEvent } from '../app/src/ui/firstFrame';

const repetitions = 9;
const archiveGoal = 1.6e6;
const floorFactor = 2;
const floorMargin = 150;
/** Served by the launcher but loads nothing else: the floor of any page load. */
const emptyPage = 'assets/assets/OFL.txt';

interface AppLoad {
  firstFrame: number;
  bytes: number;
  /** The script's start: it requests the data document first thing. */
  scriptStart: number;
  fetch: number;
  decode: number;
  decoded: number;
}

const median = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid]! : (sorted[mid - 1]! + sorted[mid]!) / 2;
};

// Each load gets a fresh context, so nothing comes from the cache.
async function loadApp(browser: Browser, address: string): Promise<AppLoad> {
  const context = await browser.newContext({ viewport: { width: 980, height: 850 } });
  const page = await context.newPage();
  await page.addInitScript((event) => {
    addEventListener(event, () => {
      const at = performance.now();
      const entries = [
        ...performance.getEntriesByType('navigation'),
        ...performance.getEntriesByType('resource'),
      ] as PerformanceResourceTiming[];
      const bytes = entries
        .filter((e) => e.responseEnd <= at)
        .reduce((sum, e) => sum + e.transferSize, 0);
      (window as unknown as { firstFrame: unknown }).firstFrame = { at, bytes };
    });
  }, firstFrameEvent);
  await page.goto(address);
  const frame = await page.waitForFunction(
    () => (window as unknown as { firstFrame?: { at: number; bytes: number } }).firstFrame,
    null,
    { timeout: 30_000 },
  );
  const { at, bytes } = (await frame.jsonValue()) as { at: number; bytes: number };
  const [fetch, decode] = await page.evaluate(
    (names) =>
      names.map((n) => {
        const entry = performance.getEntriesByName(n)[0];
        return { start: entry?.startTime ?? NaN, duration: entry?.duration ?? NaN };
      }),
    [timing.fetch, timing.decode],
  );
  await context.close();
  return {
    firstFrame: at,
    bytes,
    scriptStart: fetch!.start,
    fetch: fetch!.duration,
    decode: decode!.duration,
    decoded: decode!.start + decode!.duration,
  };
}

async function loadEmpty(browser: Browser, address: string): Promise<number> {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(address + emptyPage, { waitUntil: 'load' });
  const end = await page.evaluate(
    () =>
      (performance.getEntriesByType('navigation')[0] as PerformanceNavigationTiming).loadEventEnd,
  );
  await context.close();
  return end;
}

const kb = (bytes: number) => `${(bytes / 1024).toFixed(1)} KiB`;
const ms = (value: number) => `${value.toFixed(1)} ms`;
const verdict = (ok: boolean) => (ok ? 'goal met' : 'GOAL MISSED');

const archiveBytes = statSync(join(repoRoot, 'build/archive.zip')).size;
console.log(
  `archive: ${kb(archiveBytes)} (${archiveBytes} bytes; goal <= 1.6 MB: ${verdict(archiveBytes <= archiveGoal)})`,
);

const launcher = await startLauncher();
const browser = await startBrowser();
try {
  // One warm-up of each, then alternate so both see the same machine load.
  await loadApp(browser, launcher.address);
  await loadEmpty(browser, launcher.address);
  const apps: AppLoad[] = [];
  const floors: number[] = [];
  for (let i = 0; i < repetitions; i++) {
    apps.push(await loadApp(browser, launcher.address));
    floors.push(await loadEmpty(browser, launcher.address));
  }
  const firstFrame = median(apps.map((a) => a.firstFrame));
  const floor = median(floors);
  const limit = floorFactor * floor + floorMargin;
  console.log(`bytes fetched before the first frame: ${kb(median(apps.map((a) => a.bytes)))}`);
  console.log(
    `navigation to first frame: median ${ms(firstFrame)} over ${repetitions} loads ` +
      `(range ${ms(Math.min(...apps.map((a) => a.firstFrame)))} to ${ms(Math.max(...apps.map((a) => a.firstFrame)))})`,
  );
  console.log(`empty page (${emptyPage}) loaded: median ${ms(floor)}`);
  console.log(
    `goal: first frame <= 2 x floor + 150 ms = ${ms(limit)}: ${verdict(firstFrame <= limit)}`,
  );
  console.log(
    `data document in the page: request to inflated text median ${ms(median(apps.map((a) => a.fetch)))}, ` +
      `JSON decode median ${ms(median(apps.map((a) => a.decode)))}`,
  );
  // Where the time goes, as medians from the navigation's start.
  const at = (pick: (a: AppLoad) => number) => ms(median(apps.map(pick)));
  console.log(
    `timeline: script starts ${at((a) => a.scriptStart)}, data decoded ${at((a) => a.decoded)}, ` +
      `first frame ${at((a) => a.firstFrame)}`,
  );
} finally {
  await browser.close();
  await launcher.stop();
}
