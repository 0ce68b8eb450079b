// The real page in Chromium through the real Linux launcher, at the app window's size.
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { startLauncher, type RunningLauncher } from './launcher';

/** The size the launcher asks of the app window. */
export const windowSize = { width: 980, height: 850 };

export interface OpenedApp {
  launcher: RunningLauncher;
  context: BrowserContext;
  page: Page;
  /** The progress file the launcher writes. */
  progressFile: string;
  /** The stored progress document, parsed; undefined while there is no file. */
  storedProgress(): unknown;
  /** Loads the start address again and waits for the screen. */
  reload(): Promise<void>;
  close(): Promise<void>;
}

export interface OpenAppOptions {
  /** Saved progress placed before start, as text or as a document. */
  progress?: string | object;
  /** Extra context options (permissions, a smaller window). */
  contextOptions?: Parameters<Browser['newContext']>[0];
}

/** Waits until the page has drawn its first frame and the shell's splash is gone. */
export async function waitForScreen(page: Page): Promise<void> {
  await page.locator('#start').waitFor({ state: 'detached', timeout: 20_000 });
}

export async function openApp(browser: Browser, options: OpenAppOptions = {}): Promise<OpenedApp> {
  const { progress } = options;
  const text =
    progress === undefined
      ? undefined
      : typeof progress === 'string'
        ? progress
        : JSON.stringify(progress);
  const launcher = await startLauncher({
    files: text === undefined ? {} : { 'local/ZarvelRotbeh/progress.json': text },
  });
  const context = await browser.newContext({ viewport: windowSize, ...options.contextOptions });
  const page = await context.newPage();
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(launcher.address);
  await waitForScreen(page);
  const progressFile = join(launcher.localAppData, 'ZarvelRotbeh', 'progress.json');
  return {
    launcher,
    context,
    page,
    progressFile,
    storedProgress: () =>
      existsSync(progressFile) ? JSON.parse(readFileSync(progressFile, 'utf8')) : undefined,
    reload: async () => {
      await page.goto(launcher.address);
      await waitForScreen(page);
    },
    close: async () => {
      await context.close();
      await launcher.stop();
      if (errors.length > 0) throw new Error(`the page threw: ${errors.join('; ')}`);
    },
  };
}
