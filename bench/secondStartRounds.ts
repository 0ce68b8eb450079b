// Rounds of a first start and a second start beside it, each timed from the start of its process
// to the first frame of the page in its window, and the report of their medians. With an earlier
// build given beside the current one, their rounds take turns and the report compares them.
import type { ChildProcess } from 'node:child_process';
import type { Browser } from 'playwright-core';
import { framePage, wallNow } from './firstFramePage';
import { median, ms } from './stats';

export interface Handover {
  /** The address of the page the browser comes to. */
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

/** One build of the program under measure. */
export interface Build {
  /** How the report names it ('current', 'base'). */
  name: string;
  start(): Promise<TimedStart>;
}

export interface SecondStartRun {
  rounds: number;
  builds: Build[];
  /** Removes the address file a killed program leaves, as a normal end would. */
  forgetAddress(): void;
  /** How the report names the program ('launcher', 'program'). */
  program: string;
  /** Put before the report's lines ('Wine, '). */
  label?: string;
}

interface Figures {
  firsts: number[];
  seconds: number[];
  firstBrowsers: number[];
  secondBrowsers: number[];
}

async function round(run: SecondStartRun, build: Build, into?: Figures): Promise<void> {
  const first = await build.start();
  const second = await build.start();
  if ((await second.exited) !== 0)
    throw new Error(`the second start (${build.name}) did not end with 0`);
  if (first.process.exitCode !== null) throw new Error(`the first ${run.program} ended`);
  first.process.kill('SIGKILL');
  await first.exited;
  run.forgetAddress();
  if (!into) return;
  into.firsts.push(first.toFirstFrame);
  into.seconds.push(second.toFirstFrame);
  into.firstBrowsers.push(first.toBrowser);
  into.secondBrowsers.push(second.toBrowser);
}

export async function runSecondStarts(run: SecondStartRun): Promise<void> {
  const { rounds, program, label = '' } = run;
  const figures = run.builds.map((): Figures => ({
    firsts: [],
    seconds: [],
    firstBrowsers: [],
    secondBrowsers: [],
  }));
  // The first round of each build warms up (and leaves the desktop copy, as a user's earlier
  // start would); then the builds take turns, so that the machine's ups and downs fall on both.
  for (const build of run.builds) await round(run, build);
  for (let i = 0; i < rounds; i++) {
    for (const [b, build] of run.builds.entries()) await round(run, build, figures[b]);
  }
  const range = (v: number[]) => `range ${ms(Math.min(...v))} to ${ms(Math.max(...v))}`;
  for (const [b, build] of run.builds.entries()) {
    const f = figures[b]!;
    const tag = run.builds.length > 1 ? `[${build.name}] ` : '';
    console.log(
      `${label}${tag}first start, process start to first frame: median ${ms(median(f.firsts))} ` +
        `(${range(f.firsts)})`,
    );
    console.log(
      `${label}${tag}second start beside it (window on the running ${program}): median ` +
        `${ms(median(f.seconds))} (${range(f.seconds)})`,
    );
    console.log(
      `${tag}second / first: ${(median(f.seconds) / median(f.firsts)).toFixed(2)} x, ` +
        `${rounds} starts of each`,
    );
    console.log(
      `${tag}of which process start to the browser's start: first median ` +
        `${ms(median(f.firstBrowsers))}, second median ${ms(median(f.secondBrowsers))}`,
    );
  }
  if (run.builds.length === 2) {
    const [a, b] = figures as [Figures, Figures];
    const ratio = (x: number[], y: number[]) => (median(x) / median(y)).toFixed(2);
    console.log(
      `${label}${run.builds[0]!.name} / ${run.builds[1]!.name}: first start ` +
        `${ratio(a.firsts, b.firsts)} x, second start ${ratio(a.seconds, b.seconds)} x`,
    );
  }
}
