// Debian's Chromium driven by Playwright: start it, open a page at an address, keep its requests.
import {
  chromium,
  type Browser,
  type BrowserContext,
  type Page,
  type Request,
} from 'playwright-core';

export const chromiumPath = '/usr/bin/chromium';

// Quiet and offline: no GPU, no QUIC, nothing fetched or updated in the background.
export const chromiumArgs = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export function startBrowser(): Promise<Browser> {
  return chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
}

export interface OpenedPage {
  context: BrowserContext;
  page: Page;
  /** Every request the page's context made, in the order the browser issued them. */
  requests: Request[];
}

export interface OpenOptions {
  /** Runs on the fresh page before it navigates: routes, listeners, init scripts. */
  prepare?: (page: Page) => Promise<unknown> | void;
}

/** A new context and page, navigated to the address (resolves when the document has loaded). */
export async function openPage(
  browser: Browser,
  address: string,
  options: OpenOptions = {},
): Promise<OpenedPage> {
  const context = await browser.newContext();
  const page = await context.newPage();
  const requests: Request[] = [];
  context.on('request', (request) => requests.push(request));
  await options.prepare?.(page);
  await page.goto(address);
  return { context, page, requests };
}

/** The requests whose address, relative to the base address, is the given path. */
export function requestsTo(requests: Request[], base: string, path: string): Request[] {
  const target = new URL(path, base).href;
  return requests.filter((request) => request.url().split('?')[0] === target);
}

/** Answers the page's requests for the path (relative to the base address) with a script. */
export async function serveScript(page: Page, base: string, path: string, source: string) {
  await page.route(new URL(path, base).href, (route) =>
    route.fulfill({ contentType: 'application/javascript', body: source }),
  );
}
