// The launchers a page benchmark compares: the paths on its command line (copies of
// build/linux/zarvel-rotbeh from different builds), else the Linux build. Each sample is taken
// of every launcher in turn, so that all of them see the same machine load.
import { resolve } from 'node:path';
import type { Browser } from 'playwright-core';
import { openApp, type OpenedApp } from '../e2e/support/app';
import { linuxLauncher } from '../e2e/support/launcher';
import { CpuThrottle } from './cpuRate';
import { storedProfile } from './reportPage';

// Resolved here: the launchers start in folders of their own.
export const launcherPrograms: readonly string[] =
  process.argv.length > 2 ? process.argv.slice(2).map((p) => resolve(p)) : [linuxLauncher];

/** How a launcher is named in the figures: its path, when there is more than one. */
export const launcherLabel = (program: string) =>
  launcherPrograms.length > 1 ? `(${program})` : '';

/** One launcher's page under measurement. */
export interface Opened {
  label: string;
  app: OpenedApp;
  throttle: CpuThrottle;
}

/**
 * Opens every launcher's page on the stored profile, with its CPU slow-down (the first page
 * checks that the rates take effect), and prepares it. Each one is added to `opened` as soon as
 * it is open, so that the caller closes all that were opened, also when one fails.
 */
export async function openEach<T extends object>(
  browser: Browser,
  rates: readonly number[],
  opened: (Opened & T)[],
  prepare: (app: OpenedApp) => Promise<T>,
): Promise<void> {
  for (const program of launcherPrograms) {
    const app = await openApp(browser, { program, progress: storedProfile });
    try {
      const throttle = await CpuThrottle.of(app.page);
      if (opened.length === 0) await throttle.check(app.page, rates);
      opened.push({ label: launcherLabel(program), app, throttle, ...(await prepare(app)) });
    } catch (error) {
      await app.close();
      throw error;
    }
  }
}
