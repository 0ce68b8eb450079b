// The page benchmarks' CPU slow-down: Chromium's own throttling of the page's renderer, through a
// DevTools session, as a low-end laptop. `ZARVEL_CPU_RATE=6` runs every sample at rate 6;
// `ZARVEL_CPU_RATES=1,4,6` takes the rates in turn, sample by sample, within one run, so that
// all of them see the same machine load. Without either, the page runs at full speed.
import type { CDPSession, Page } from 'playwright-core';
import { median, ms, quantile } from './stats';

/** The rates to measure at, from the environment; [1] when none is asked for. */
export function cpuRates(env: NodeJS.ProcessEnv = process.env): number[] {
  const text = env.ZARVEL_CPU_RATES ?? env.ZARVEL_CPU_RATE ?? '1';
  const rates = text.split(',').map((part) => Number(part.trim()));
  if (rates.length === 0 || rates.some((rate) => !(rate >= 1))) {
    throw new Error(`CPU rates must be numbers of at least 1: "${text}"`);
  }
  return rates;
}

/**
 * Iterations of the busy loop that checks the slow-down: tens of milliseconds at full speed, as
 * the throttling pauses the page in slices of several milliseconds.
 */
const busyIterations = 20_000_000;
/**
 * A rate counts as in effect when the loop takes at least this share of the slow-down asked for
 * beyond rate 1. On a loaded machine the loop is slowed at rate 1 already, and the rates fall
 * short of what they ask; below the share asked for the check says so.
 */
const takesEffect = 0.25;
const asked = 0.8;

/** The page's CPU slow-down, set through one DevTools session. */
export class CpuThrottle {
  private rate = 1;

  private constructor(private readonly session: CDPSession) {}

  static async of(page: Page): Promise<CpuThrottle> {
    return new CpuThrottle(await page.context().newCDPSession(page));
  }

  /** Sets the slow-down; a rate already set costs no round trip. */
  async set(rate: number): Promise<void> {
    if (rate === this.rate) return;
    await this.session.send('Emulation.setCPUThrottlingRate', { rate });
    this.rate = rate;
  }

  /**
   * Times a busy loop in the page at each rate and prints how much longer it took than at rate
   * 1; throws when a rate did not slow the page down, so no figure is reported for a rate that
   * was not in effect. Leaves the page at rate 1.
   */
  async check(page: Page, rates: readonly number[]): Promise<void> {
    const timeLoop = () =>
      page.evaluate((n) => {
        const t0 = performance.now();
        let x = 0;
        for (let i = 0; i < n; i++) x = (x * 31 + i) % 1_000_003;
        return { took: performance.now() - t0, x };
      }, busyIterations);
    await timeLoop();
    const times = new Map<number, number>();
    for (const rate of [1, ...rates.filter((r) => r !== 1)]) {
      await this.set(rate);
      const runs: number[] = [];
      for (let i = 0; i < 5; i++) runs.push((await timeLoop()).took);
      times.set(rate, median(runs));
    }
    await this.set(1);
    const base = times.get(1)!;
    const lines = [...times].map(([rate, took]) => `rate ${rate}: ${(took / base).toFixed(2)} x`);
    console.log(`CPU slow-down in effect, a busy loop against rate 1: ${lines.join(', ')}`);
    for (const [rate, took] of times) {
      const ratio = took / base;
      if (ratio < 1 + takesEffect * (rate - 1)) {
        throw new Error(`the CPU rate ${rate} slowed the page only ${ratio.toFixed(2)} x`);
      }
      if (ratio < asked * rate) {
        console.log(`RATE ${rate} SLOWED THE PAGE ONLY ${ratio.toFixed(2)} x: the machine is busy`);
      }
    }
  }
}

/** Samples kept by the rate they were taken at, for one summary line per rate. */
export class RateSamples<T> {
  private readonly byRate = new Map<number, T[]>();

  constructor(readonly rates: readonly number[]) {
    for (const rate of rates) this.byRate.set(rate, []);
  }

  /** The rate of the i-th sample: the rates in turn. */
  rateOf(i: number): number {
    return this.rates[i % this.rates.length]!;
  }

  add(rate: number, sample: T): void {
    this.byRate.get(rate)!.push(sample);
  }

  of(rate: number): readonly T[] {
    return this.byRate.get(rate)!;
  }

  /** Every sample, of all rates. */
  all(): T[] {
    return [...this.byRate.values()].flat();
  }

  /** Median, 95th percentile and maximum of the picked figure at one rate, or null for none. */
  figures(rate: number, pick: (sample: T) => number): SampleFigures | null {
    const values = this.of(rate).map(pick);
    if (values.length === 0) return null;
    return {
      median: median(values),
      p95: quantile(values, 0.95),
      max: Math.max(...values),
      count: values.length,
    };
  }

  /** One line per rate, with the goal's verdict for the 95th percentile where a goal is given. */
  summary(
    name: string,
    pick: (sample: T) => number,
    goal?: (rate: number) => number | undefined,
    decimals = 1,
  ): string {
    return compared(name, [{ label: '', samples: this }], pick, goal, decimals);
  }
}

export interface SampleFigures {
  median: number;
  p95: number;
  max: number;
  count: number;
}

/** The samples of one launcher, under the name it is shown by. */
export interface LauncherSamples<T> {
  label: string;
  samples: RateSamples<T>;
}

/**
 * The figures of one or more launchers' samples, rate by rate, each with the goal's verdict for
 * its 95th percentile, and for every launcher after the first its medians against the first's.
 */
export function compared<T>(
  name: string,
  runs: readonly LauncherSamples<T>[],
  pick: (sample: T) => number,
  goal?: (rate: number) => number | undefined,
  decimals = 1,
): string {
  const lines = [`${name}:`];
  for (const rate of runs[0]!.samples.rates) {
    const first = runs[0]!.samples.figures(rate, pick);
    for (const { label, samples } of runs) {
      const f = samples.figures(rate, pick);
      if (f === null) continue;
      const target = goal?.(rate);
      const verdict =
        target === undefined
          ? ''
          : ` (goal p95 <= ${target} ms: ${f.p95 <= target ? 'goal met' : 'GOAL MISSED'})`;
      const against =
        samples === runs[0]!.samples || first === null
          ? ''
          : `; median ${(f.median / first.median).toFixed(2)} x the first's`;
      lines.push(
        `  rate ${rate}${label ? ` ${label}` : ''}: median ${ms(f.median, decimals)}, ` +
          `95th percentile ${ms(f.p95, decimals)}, max ${ms(f.max, decimals)} over ` +
          `${f.count}${verdict}${against}`,
      );
    }
  }
  return lines.join('\n');
}

/** The goals of the page's interactions: two frames at rate 6, one at full speed. */
export function frameGoal(rate: number): number | undefined {
  if (rate === 1) return 16;
  if (rate === 6) return 33;
  return undefined;
}
