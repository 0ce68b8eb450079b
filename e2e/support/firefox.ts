// Debian's Firefox ESR driven by puppeteer-core over WebDriver BiDi: start it, open the launcher's
// page in a tab or a window of its own, keep the page's requests, and stand in for a script.
import puppeteer, { type Browser, type HTTPRequest, type Page } from 'puppeteer-core';

export const firefoxPath = '/usr/bin/firefox-esr';

export function startFirefox(): Promise<Browser> {
  return puppeteer.launch({ browser: 'firefox', executablePath: firefoxPath, headless: true });
}

export interface FirefoxPage {
  page: Page;
  /** Every request the page made, in the order the browser issued them. */
  requests: HTTPRequest[];
}

/** The page at the address, in a new tab or window, once its splash has gone. */
export async function openFirefoxPage(
  browser: Browser,
  address: string,
  type: 'tab' | 'window' = 'tab',
): Promise<FirefoxPage> {
  const page = await browser.newPage({ type });
  const requests: HTTPRequest[] = [];
  page.on('request', (request) => void requests.push(request));
  await page.goto(address);
  await page.waitForSelector('#start', { hidden: true, timeout: 60_000 });
  return { page, requests };
}

/** The page's requests to the path, relative to the base address. */
export function firefoxRequestsTo(requests: HTTPRequest[], base: string, path: string) {
  const target = new URL(path, base).href;
  return requests.filter((request) => request.url().split('?')[0] === target);
}

/** Answers the page's requests for the path (relative to the base address) with a script. */
export async function serveFirefoxScript(page: Page, base: string, path: string, source: string) {
  const target = new URL(path, base).href;
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.url() !== target) return void request.continue();
    void request.respond({ contentType: 'application/javascript', body: source });
  });
}
