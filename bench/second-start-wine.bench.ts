// The Windows program under Wine: a second start beside a running one against a first start, in
// one run, from the start of the process to the first frame of the page in its window. The fake
// browser (a Windows program of ours at the Edge path) records its arguments as it starts; the
// time of that record is the browser's start, and the page is then opened at once in Linux
// Chromium on the address it was given. Needs `make windows` first.
//
//   npx tsx bench/second-start-wine.bench.ts
import type { ChildProcess } from 'node:child_process';
import { existsSync, readFileSync, rmSync, statSync } from 'node:fs';
import { join } from 'node:path';
import type { Browser } from 'playwright-core';
import { startBrowser } from '../e2e/support/browser';
import {
  copyPrefix,
  edgeX86,
  endPrefix,
  localAppData,
  makeBase,
  onDriveC,
  startWindowsLauncher,
  windowsLauncher,
  type WinePrefix,
} from '../e2e/windows/wine';
import { framePage, wallNow } from './firstFramePage';
import { median, ms } from './stats';

const rounds = Number(process.env.ZARVEL_STARTS ?? 8);

interface Start {
  process: ChildProcess;
  exited: Promise<number | null>;
  toFirstFrame: number;
  /** To the fake browser's record of its start. */
  toBrowser: number;
}

/** Waits for the fake browser's record; gives its address and the time it was written. */
async function browserStarted(p: WinePrefix): Promise<{ address: string; at: number }> {
  const record = join(p.driveC, edgeX86 + '.args');
  const end = Date.now() + 60_000;
  while (!existsSync(record)) {
    if (Date.now() > end) throw new Error('the fake browser was never started');
    await new Promise((ok) => setTimeout(ok, 2));
  }
  const at = statSync(record).mtimeMs;
  const app = readFileSync(record, 'utf8')
    .split('\n')
    .find((a) => a.startsWith('--app='));
  if (!app) throw new Error('the browser was started without --app');
  return { address: app.slice('--app='.length), at };
}

async function timedStart(browser: Browser, p: WinePrefix): Promise<Start> {
  rmSync(join(p.driveC, edgeX86 + '.args'), { force: true });
  const { page, framed } = await framePage(browser);
  const started = wallNow();
  const child = startWindowsLauncher(p);
  const exited = new Promise<number | null>((ok) => child.on('exit', (code) => ok(code)));
  const { address, at } = await browserStarted(p);
  await page.goto(address, { waitUntil: 'commit' });
  const frame = await framed;
  await page.context().close();
  return { process: child, exited, toFirstFrame: frame - started, toBrowser: at - started };
}

if (!existsSync(windowsLauncher)) throw new Error(`no Windows program at ${windowsLauncher}`);
const base = await makeBase();
const p = await copyPrefix(base);
const browser = await startBrowser();
const firsts: number[] = [];
const seconds: number[] = [];
const firstBrowsers: number[] = [];
const secondBrowsers: number[] = [];
try {
  // The first round warms up (and leaves the desktop copy, as a user's earlier start would).
  for (let i = 0; i <= rounds; i++) {
    const first = await timedStart(browser, p);
    const second = await timedStart(browser, p);
    if ((await second.exited) !== 0) throw new Error('the second start did not end with 0');
    if (first.process.exitCode !== null) throw new Error('the first program ended');
    first.process.kill('SIGKILL');
    await first.exited;
    // As a normal end would leave it: no address file.
    rmSync(onDriveC(p, `${localAppData}\\ZarvelRotbeh\\launcher-address.txt`), { force: true });
    if (i === 0) continue;
    firsts.push(first.toFirstFrame);
    seconds.push(second.toFirstFrame);
    firstBrowsers.push(first.toBrowser);
    secondBrowsers.push(second.toBrowser);
  }
  const range = (v: number[]) => `range ${ms(Math.min(...v))} to ${ms(Math.max(...v))}`;
  const first = median(firsts);
  const second = median(seconds);
  console.log(
    `Wine, first start, process start to first frame: median ${ms(first)} (${range(firsts)})`,
  );
  console.log(
    `Wine, second start beside it (window on the running program): median ${ms(second)} ` +
      `(${range(seconds)})`,
  );
  console.log(`second / first: ${(second / first).toFixed(2)} x, ${rounds} starts of each`);
  console.log(
    `of which process start to the browser's start: first median ${ms(median(firstBrowsers))}, ` +
      `second median ${ms(median(secondBrowsers))}`,
  );
} finally {
  await browser.close();
  await endPrefix(p);
  rmSync(base, { recursive: true, force: true });
}
