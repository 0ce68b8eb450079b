// The shell in Chromium with a stand-in for the application page: opening it, its saves and the
// file they reach.
import { join } from 'node:path';
import type { Browser, Page, Request } from 'playwright-core';
import { openPage, requestsTo, serveScript, type OpenedPage } from './browser';
import type { RunningLauncher } from './launcher';

/**
 * The launcher's page with `app` served as its application script, once the splash is gone.
 * `prepare` runs on the fresh page after the script's route is set.
 */
export async function openShell(
  browser: Browser,
  address: string,
  app: string,
  prepare?: (page: Page) => Promise<void> | void,
): Promise<OpenedPage> {
  const opened = await openPage(browser, address, {
    prepare: async (page) => {
      await serveScript(page, address, 'app.js', app);
      await prepare?.(page);
    },
  });
  await opened.page.locator('#start').waitFor({ state: 'detached' });
  return opened;
}

/** The page's saves of its progress, in the order they were sent. */
export const progressSaves = (opened: OpenedPage, address: string): Request[] =>
  requestsTo(opened.requests, address, 'progress').filter((r) => r.method() === 'POST');

export const progressFile = (launcher: RunningLauncher) =>
  join(launcher.localAppData, 'ZarvelRotbeh', 'progress.json');
