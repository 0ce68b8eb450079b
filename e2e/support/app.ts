// The real page in Chromium through the real Linux launcher, at the app window's size.
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll } from 'vitest';
import type { ExamData } from '../../app/src/model';
import { chromiumArgs, chromiumPath, startBrowser } from './browser';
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
  /** The launcher to start; by default the Linux build (or ZARVEL_LAUNCHER). */
  program?: string;
  /** Saved progress placed before start, as text or as a document. */
  progress?: string | object;
  /** Extra context options (permissions, a smaller window). */
  contextOptions?: Parameters<Browser['newContext']>[0];
  /**
   * Opens the page as the launcher does, in a browser of its own started with `--app=<address>`
   * (a window without browser controls), instead of a tab of the session's browser.
   */
  appWindow?: boolean;
}

/** Waits until the page has drawn its first frame and the shell's splash is gone. */
export async function waitForScreen(page: Page): Promise<void> {
  await page.locator('#start').waitFor({ state: 'detached', timeout: 20_000 });
}

function progressText(progress: OpenAppOptions['progress']): string | undefined {
  if (progress === undefined || typeof progress === 'string') return progress;
  return JSON.stringify(progress);
}

/** A browser of its own, started on the launcher's address as an app window, and its page. */
async function openAppWindow(
  launcher: RunningLauncher,
  contextOptions: OpenAppOptions['contextOptions'],
) {
  const context = await chromium.launchPersistentContext(join(launcher.root, 'browser-profile'), {
    executablePath: chromiumPath,
    args: [...chromiumArgs, `--app=${launcher.address}`],
    viewport: windowSize,
    ...contextOptions,
  });
  const page = context.pages()[0] ?? (await context.waitForEvent('page'));
  await page.waitForURL((url) => url.href.startsWith(launcher.address));
  return { context, page };
}

export async function openApp(browser: Browser, options: OpenAppOptions = {}): Promise<OpenedApp> {
  const text = progressText(options.progress);
  const launcher = await startLauncher({
    program: options.program,
    files: text === undefined ? {} : { 'local/ZarvelRotbeh/progress.json': text },
  });
  const { context, page } = options.appWindow
    ? await openAppWindow(launcher, options.contextOptions)
    : await openTab(browser, options.contextOptions);
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  if (!options.appWindow) await page.goto(launcher.address);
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

async function openTab(browser: Browser, contextOptions: OpenAppOptions['contextOptions']) {
  const context = await browser.newContext({ viewport: windowSize, ...contextOptions });
  return { context, page: await context.newPage() };
}

/**
 * One browser for a test file and the apps its tests open, each closed after its test (which
 * fails a test whose page threw).
 */
export function appSession() {
  let browser: Browser | undefined;
  const opened: OpenedApp[] = [];
  beforeAll(async () => {
    browser = await startBrowser();
  });
  afterEach(async () => {
    for (const app of opened.splice(0)) await app.close();
  });
  afterAll(async () => {
    await browser?.close();
  });
  return {
    open: async (options?: OpenAppOptions): Promise<OpenedApp> => {
      const app = await openApp(browser!, options);
      opened.push(app);
      return app;
    },
  };
}

/** The members of the stored progress, in their order. */
export const progressKeys = [
  'introSeen',
  'province',
  'quota',
  'version',
  'answers',
  'flags',
  'index',
  'seconds',
];

/** The exam data document as the launcher serves it to the page. */
export const servedData = (page: Page) =>
  page.evaluate(() => fetch('assets/assets/data.gz').then((r) => r.json())) as Promise<ExamData>;

/** The title in the top bar. */
export const pageTitle = (page: Page) => page.locator('header h1').textContent();
