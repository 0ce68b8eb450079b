// A test file's browser and the app windows its tests open: the windows a test leaves open are
// closed after it, the browser after the file.
import type { Browser } from 'playwright-core';
import { afterAll, afterEach } from 'vitest';
import { startBrowser } from './browser';
import { openWindow, type AppWindow } from './appWindow';

export interface TestWindows {
  /** The file's browser, started at the first call. */
  browser(): Promise<Browser>;
  /** A window on the address, closed with the test's others unless closed before. */
  open(address: string): Promise<AppWindow>;
  /** Closes the windows still open, oldest first. */
  closeAll(): Promise<void>;
}

/** `afterWindows` runs after each test, once its windows are closed. */
export function testWindows(afterWindows?: () => Promise<void>): TestWindows {
  let started: Promise<Browser> | undefined;
  const windows: AppWindow[] = [];
  const browser = () => (started ??= startBrowser());
  const closeAll = async () => {
    while (windows.length > 0) await windows[0]!.close();
  };
  afterEach(async () => {
    await closeAll();
    await afterWindows?.();
  });
  afterAll(async () => {
    await (await started)?.close();
  });
  return {
    browser,
    closeAll,
    open: async (address) => {
      const w = await openWindow(await browser(), address);
      const listed: AppWindow = {
        ...w,
        close: async () => {
          windows.splice(windows.indexOf(listed), 1);
          await w.close();
        },
      };
      windows.push(listed);
      return listed;
    },
  };
}
