// Several windows of the app on one launcher: opening one on an address, watching its saves, and
// reading what its exam screen shows.
import type { Browser, BrowserContext, Page, Request } from 'playwright-core';
import { waitForScreen, windowSize } from './app';

export const noticeText = 'برنامه در پنجرهٔ دیگری باز است و پاسخ‌ها در آن پنجره ذخیره می‌شوند.';
export const continueText = 'ادامه در این پنجره';

export interface AppWindow {
  context: BrowserContext;
  page: Page;
  /** Closes the window (the page sends its closing signal) and fails if the page threw. */
  close(): Promise<void>;
}

/** A window of its own (a fresh context) on a start address, once its screen is drawn. */
export async function openWindow(browser: Browser, address: string): Promise<AppWindow> {
  const context = await browser.newContext({ viewport: windowSize });
  const page = await context.newPage();
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(address);
  await waitForScreen(page);
  return {
    context,
    page,
    close: async () => {
      await context.close();
      if (errors.length > 0) throw new Error(`the page threw: ${errors.join('; ')}`);
    },
  };
}

/** A save of the progress, as the page shell sends it. */
const isSave = (r: Request) => r.method() === 'POST' && r.url().endsWith('/progress');

/**
 * Readies an exam window for another one to take over, so that it learns of that from the test's
 * next tap rather than from a save or a ping of its own that a slow machine sends first: its
 * pings are held back from now on, and the window leaves the foreground as the page sees it, so
 * its clock stops counting and saves no more. Leaving saves once: this waits for that save's
 * answer.
 */
export async function quietExamWindow(page: Page): Promise<void> {
  await page.route(/\/ping$/, (route) => route.abort());
  const saved = page.waitForResponse((r) => isSave(r.request()), { timeout: 20_000 });
  await page.evaluate(() => {
    document.hasFocus = () => false;
    window.dispatchEvent(new Event('blur'));
  });
  await saved;
}

/** The page's saves from now on, with their replies. */
export function watchSaves(page: Page): Request[] {
  const saves: Request[] = [];
  page.on('request', (r) => isSave(r) && saves.push(r));
  return saves;
}

export const statuses = (saves: Request[]) =>
  Promise.all(saves.map(async (r) => (await r.response())?.status()));

export const notice = (page: Page) => page.getByRole('dialog', { name: noticeText });

/** Option n (1 to 4) of the question on screen. */
export const option = (page: Page, n: number) =>
  page
    .getByRole('group')
    .getByRole('button')
    .nth(n - 1);

export const questionHeading = (page: Page) =>
  page.locator('main').getByRole('heading', { level: 2 });

/** The option shown as chosen for the question on screen, 0 for none. */
export async function pressedOption(page: Page): Promise<number> {
  for (let n = 1; n <= 4; n++) {
    if ((await option(page, n).getAttribute('aria-pressed')) === 'true') return n;
  }
  return 0;
}

/** Starts the exam from the start screen, or continues it. */
export const enterExam = (page: Page) =>
  page.getByRole('button', { name: /شرکت در آزمون|ادامهٔ آزمون/ }).click();
