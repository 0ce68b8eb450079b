// Page load against the real launcher in headless Chromium: archive size, bytes fetched before
// the first frame, time to the first frame next to the time of an empty page from the same
// launcher, and the decode time of the exam data document. Needs `make build` first.
//
//   npx tsx bench/page-load.bench.ts [launcher...]
//   ZARVEL_CPU_RATES=1,4,6 npx tsx bench/page-load.bench.ts [launcher...]   (see cpuRate.ts)
//   ZARVEL_SAVED_PROGRESS='{"introSeen":true,...}' npx tsx bench/page-load.bench.ts [launcher...]
//
// By default every load is a first start, on the intro; with ZARVEL_SAVED_PROGRESS each launcher
// holds that saved progress, so that every load is a returning start (the home page, for one with
// a profile).
//
// With launcher paths (copies of build/linux/zarvel-rotbeh from different builds), loads each of
// them in turn within the same rounds, so their figures can be compared in one run. With several
// CPU rates, each round loads every launcher at every rate; the empty page's floor and the goals
// against it are of rate 1.
import { statSync } from 'node:fs';
import { join } from 'node:path';
import type { Browser } from 'playwright-core';
import { startBrowser } from '../e2e/support/browser';
import {
  linuxLauncher,
  repoRoot,
  startLauncher,
  type RunningLauncher,
} from '../e2e/support/launcher';
import { timing } from '../app/src/ui/boot/decodeExamData';
import { firstFrameEvent } from '../app/src/ui/boot/firstFrame';
import { CpuThrottle, cpuRates } from './cpuRate';
import { median, ms } from './stats';

const repetitions = Number(process.env.ZARVEL_LOADS ?? 21);
const archiveGoal = 1.6e6;
const floorFactor = 2;
const floorMargin = 150;
const floorRatioGoal = 5;
/** The first frame's goal on a low-end laptop, as CPU rate 6. */
const slowGoal = 300;
/** Served by the launcher but loads nothing else: the floor of any page load. */
const emptyPage = 'assets/assets/OFL.txt';
/** The console message the probe writes at the first frame, followed by its figures as JSON. */
const probeMark = 'zarvel-bench-first-frame ';

interface AppLoad {
  firstFrame: number;
  /** The task that drew the first frame over: the rest of its callbacks, its layout and paint. */
  painted: number;
  bytes: number;
  /** Arrival of the saved progress, and of the loader that the shell then starts. */
  progress: number;
  loader: number;
  /** Arrival of the data document, which the shell asks for beside the progress. */
  dataIn: number;
  /** Reads of the data document before the first frame: the loader takes the shell's one. */
  dataReads: number;
  /**
   * The loader asking for the data document's text, first thing; `fetch` runs from there until it
   * has it, read by the script that the shell runs at once.
   */
  taken: number;
  fetch: number;
  decode: number;
  decoded: number;
  /** The main script evaluated, and the first screen drawn once it and the data are in. */
  mainReady: number;
  drawn: number;
}

// Each load gets a fresh context, so nothing comes from the cache. The probe reports through the
// console: waiting with an evaluated function would compile the driver's own script on the page's
// thread in the middle of the start.
async function loadApp(browser: Browser, address: string, rate = 1): Promise<AppLoad> {
  const context = await browser.newContext({ viewport: { width: 980, height: 850 } });
  const page = await context.newPage();
  await (await CpuThrottle.of(page)).set(rate);
  await page.addInitScript(
    ([event, mark]) => {
      addEventListener(event!, () => {
        const at = performance.now();
        const entries = [
          ...performance.getEntriesByType('navigation'),
          ...performance.getEntriesByType('resource'),
        ] as PerformanceResourceTiming[];
        const bytes = entries
          .filter((e) => e.responseEnd <= at)
          .reduce((sum, e) => sum + e.transferSize, 0);
        // No named helpers in here: the driver's transpiler would wrap them in its own.
        const ends = Object.fromEntries(
          entries.map((e) => [e.name.split('/').pop(), e.responseEnd]),
        );
        const figures = {
          at,
          painted: 0,
          bytes,
          progress: ends.progress,
          loader: ends['app.js'],
          dataIn: ends['data.gz'],
          dataReads: entries.filter((e) => e.name.endsWith('/data.gz')).length,
        };
        // Queued first, this task runs right after the one that draws the frame.
        setTimeout(() => {
          figures.painted = performance.now();
          console.log(mark + JSON.stringify(figures));
        }, 0);
      });
    },
    [firstFrameEvent, probeMark],
  );
  const reported = page.waitForEvent('console', {
    predicate: (message) => message.text().startsWith(probeMark),
    timeout: 30_000,
  });
  await page.goto(address, { waitUntil: 'commit' });
  const { at, painted, bytes, progress, loader, dataIn, dataReads } = JSON.parse(
    (await reported).text().slice(probeMark.length),
  ) as Pick<AppLoad, 'painted' | 'bytes' | 'progress' | 'loader' | 'dataIn' | 'dataReads'> & {
    at: number;
  };
  const [fetch, decode, mainReady, drawn] = await page.evaluate(
    (names) =>
      names.map((n) => {
        const entry = performance.getEntriesByName(n)[0];
        return { start: entry?.startTime ?? NaN, duration: entry?.duration ?? NaN };
      }),
    [timing.fetch, timing.decode, timing.mainReady, timing.drawn],
  );
  await context.close();
  return {
    firstFrame: at,
    painted,
    bytes,
    progress,
    loader,
    dataIn,
    dataReads,
    taken: fetch!.start,
    fetch: fetch!.duration,
    decode: decode!.duration,
    decoded: decode!.start + decode!.duration,
    mainReady: mainReady!.start,
    drawn: drawn!.start,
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
const verdict = (ok: boolean) => (ok ? 'goal met' : 'GOAL MISSED');

const launcherPaths = process.argv.length > 2 ? process.argv.slice(2) : [linuxLauncher];
if (launcherPaths.length === 1) {
  const archiveBytes = statSync(join(repoRoot, 'build/archive.zip')).size;
  console.log(
    `archive: ${kb(archiveBytes)} (${archiveBytes} bytes; goal <= 1.6 MB: ${verdict(archiveBytes <= archiveGoal)})`,
  );
}

const savedProgress = process.env.ZARVEL_SAVED_PROGRESS;
const savedProgressFiles: Record<string, string> =
  savedProgress === undefined ? {} : { 'local/ZarvelRotbeh/progress.json': savedProgress };
const launchers: RunningLauncher[] = [];
const browser = await startBrowser();
const rates = cpuRates();
try {
  for (const path of launcherPaths) {
    launchers.push(await startLauncher({ program: path, files: savedProgressFiles }));
  }
  const floorAddress = launchers[0]!.address;
  {
    const context = await browser.newContext();
    const page = await context.newPage();
    await (await CpuThrottle.of(page)).check(page, rates);
    await context.close();
  }
  // One warm-up of each, then alternate so that all see the same machine load.
  for (const launcher of launchers) await loadApp(browser, launcher.address);
  await loadEmpty(browser, floorAddress);
  // By rate, then by launcher.
  const loadsAt = new Map(rates.map((rate) => [rate, launchers.map((): AppLoad[] => [])]));
  const floors: number[] = [];
  for (let i = 0; i < repetitions; i++) {
    for (const rate of rates) {
      for (const [n, launcher] of launchers.entries()) {
        loadsAt.get(rate)![n]!.push(await loadApp(browser, launcher.address, rate));
      }
    }
    floors.push(await loadEmpty(browser, floorAddress));
  }
  const floor = median(floors);
  console.log(
    `empty page (${emptyPage}) loaded: median ${ms(floor)} over ${repetitions} loads ` +
      `(range ${ms(Math.min(...floors))} to ${ms(Math.max(...floors))})`,
  );
  for (const [rate, apps] of loadsAt)
    for (const [n, loads] of apps.entries()) {
      const firstFrame = median(loads.map((a) => a.firstFrame));
      const at = (pick: (a: AppLoad) => number) => ms(median(loads.map(pick)));
      if (launchers.length > 1 || rates.length > 1) {
        console.log(`-- ${launcherPaths[n]}, CPU rate ${rate}`);
      }
      console.log(`bytes fetched before the first frame: ${kb(median(loads.map((a) => a.bytes)))}`);
      console.log(
        `navigation to first frame: median ${ms(firstFrame)} over ${repetitions} loads ` +
          `(range ${ms(Math.min(...loads.map((a) => a.firstFrame)))} to ${ms(Math.max(...loads.map((a) => a.firstFrame)))})`,
      );
      const ratio = firstFrame / floor;
      if (rate === 1) {
        console.log(
          `first frame / floor: ${ratio.toFixed(1)} x (goal <= ${floorRatioGoal} x: ${verdict(ratio <= floorRatioGoal)}); ` +
            `<= 2 x floor + 150 ms = ${ms(floorFactor * floor + floorMargin)}: ` +
            verdict(firstFrame <= floorFactor * floor + floorMargin),
        );
      } else if (rate === 6) {
        console.log(
          `first frame at rate 6 (goal <= ${slowGoal} ms: ${verdict(firstFrame <= slowGoal)})`,
        );
      }
      console.log(
        `data document in the page: loader's wait for its text median ${at((a) => a.fetch)}, ` +
          `JSON decode median ${at((a) => a.decode)}; ` +
          `read at most ${Math.max(...loads.map((a) => a.dataReads))} time(s) per load`,
      );
      // Where the time goes, as medians from the navigation's start.
      console.log(
        `timeline: progress in ${at((a) => a.progress)}, data in ${at((a) => a.dataIn)}, ` +
          `loader in ${at((a) => a.loader)}, data taken ${at((a) => a.taken)}, ` +
          `data decoded ${at((a) => a.decoded)}, main script ready ${at((a) => a.mainReady)}, ` +
          `screen drawn ${at((a) => a.drawn)}, first frame ${at((a) => a.firstFrame)}, ` +
          `its task over ${at((a) => a.painted)}`,
      );
    }
} finally {
  await browser.close();
  for (const launcher of launchers) await launcher.stop();
}
