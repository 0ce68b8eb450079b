// Rounds of a first start and a second start beside it, each timed from the start of its process
// to the first frame of the page in its window, and the report of their medians.
import type { ChildProcess } from 'node:child_process';
import type { Browser } from 'playwright-core';
import { framePage, wallNow } from './firstFramePage';
import { median, ms } from './stats';

export interface Handover {
  /** The address the browser was started with. */
  address: string;
  /** Wall-clock time of the browser's start. */
  at: number;
}

export interface TimedStart {
  process: ChildProcess;
  exited: Promise<number | null>;
  toFirstFrame: number;
  /** To the browser's start. */
  toBrowser: number;
}

/** Starts the program, waits for its browser's start and opens the page at once. */
export async function timedStart(
  browser: Browser,
  launch: () => ChildProcess,
  browserStarted: () => Promise<Handover>,
): Promise<TimedStart> {
  const { page, framed } = await framePage(browser);
  const started = wallNow();
  const child = launch();
  const exited = new Promise<number | null>((ok) => child.on('exit', (code) => ok(code)));
  const { address, at } = await browserStarted();
  await page.goto(address, { waitUntil: 'commit' });
  const frame = await framed;
  await page.context().close();
  return { process: child, exited, toFirstFrame: frame - started, toBrowser: at - started };
}

export interface SecondStartRun {
  rounds: number;
  start(): Promise<TimedStart>;
  /** Removes the address file a killed program leaves, as a normal end would. */
  forgetAddress(): void;
  /** How the report names the program ('launcher', 'program'). */
  program: string;
  /** Put before the report's first two lines ('Wine, '). */
  label?: string;
}

export async function runSecondStarts(run: SecondStartRun): Promise<void> {
  const { rounds, program, label = '' } = run;
  const firsts: number[] = [];
  const seconds: number[] = [];
  const firstBrowsers: number[] = [];
  const secondBrowsers: number[] = [];
  // The first round warms up (and leaves the desktop copy, as a user's earlier start would).
  for (let i = 0; i <= rounds; i++) {
    const first = await run.start();
    const second = await run.start();
    if ((await second.exited) !== 0) throw new Error('the second start did not end with 0');
    if (first.process.exitCode !== null) throw new Error(`the first ${program} ended`);
    first.process.kill('SIGKILL');
    await first.exited;
    run.forgetAddress();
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
    `${label}first start, process start to first frame: median ${ms(first)} (${range(firsts)})`,
  );
  console.log(
    `${label}second start beside it (window on the running ${program}): median ${ms(second)} ` +
      `(${range(seconds)})`,
  );
  console.log(`second / first: ${(second / first).toFixed(2)} x, ${rounds} starts of each`);
  console.log(
    `of which process start to the browser's start: first median ${ms(median(firstBrowsers))}, ` +
      `second median ${ms(median(secondBrowsers))}`,
  );
}
