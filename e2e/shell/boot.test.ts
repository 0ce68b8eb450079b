// The shell's boot in Chromium against the real launcher: saved progress first, then the page.
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Route } from 'playwright-core';
import {
  openPage,
  requestsTo,
  serveScript,
  startBrowser,
  type OpenedPage,
} from '../support/browser';
import { startLauncher, type RunningLauncher } from '../support/launcher';
import { openShell } from '../support/shell';

// Stands in for the application page: notes what it found at its start and draws nothing.
const silentApp = `window.progressAtStart = readProgress();`;
const drawingApp = `${silentApp}
requestAnimationFrame(() => dispatchEvent(new Event('zarvel-first-frame')));`;
// Uses the page face that the shell registers, and announces its frame once the face is in.
const fontApp = `${silentApp}
const text = document.createElement('p');
text.style.fontFamily = 'Vazir';
text.textContent = 'کارنامه';
document.body.append(text);
document.fonts.load("18px Vazir").then(() => dispatchEvent(new Event('zarvel-first-frame')));`;

const savedProgress = '{"introSeen":true,"province":"تهران","index":7}';

let browser: Browser;
let launcher: RunningLauncher;
let opened: OpenedPage | undefined;

beforeAll(async () => {
  browser = await startBrowser();
  launcher = await startLauncher({
    files: { 'local/ZarvelRotbeh/progress.json': savedProgress },
  });
});
afterEach(async () => {
  await opened?.context.close();
  opened = undefined;
});
afterAll(async () => {
  await browser?.close();
  await launcher?.stop();
});

// The page's scripts besides its loader app.js, which the shell preloads.
const pageScripts = ['main.js', 'react.js', 'toolkit.js', 'rolldown-runtime.js'];

function appRequests() {
  return requestsTo(opened!.requests, launcher.address, 'app.js');
}

describe('boot', () => {
  it('starts the page only after the saved progress has arrived', async () => {
    let release!: () => void;
    const held = new Promise<void>((ok) => (release = ok));
    opened = await openPage(browser, launcher.address, {
      prepare: async (page) => {
        await serveScript(page, launcher.address, 'app.js', drawingApp);
        await page.route(new URL('progress', launcher.address).href, async (route: Route) => {
          await held;
          await route.continue();
        });
      },
    });
    const { page, requests } = opened;
    await expect.poll(() => requestsTo(requests, launcher.address, 'progress').length).toBe(1);
    await page.waitForTimeout(300);
    expect(appRequests()).toHaveLength(0);
    expect(await page.evaluate(() => readProgress())).toBe('{}');
    // The other scripts and the exam data are fetched during the wait, each once.
    for (const file of [...pageScripts, 'assets/assets/data.gz']) {
      expect(requestsTo(requests, launcher.address, file), file).toHaveLength(1);
    }
    expect(
      await page.evaluate(() =>
        [...document.querySelectorAll('link[rel="modulepreload"]')].map((l) =>
          l.getAttribute('href'),
        ),
      ),
    ).toEqual(pageScripts);

    release();
    await page.locator('#start').waitFor({ state: 'detached' });
    expect(await page.evaluate(() => window.progressAtStart)).toBe(savedProgress);
    expect(await page.locator('script[src="app.js"]').getAttribute('type')).toBe('module');
    expect(appRequests()).toHaveLength(1);
  });

  it('keeps the splash until the first-frame event, then removes it once', async () => {
    const errors: Error[] = [];
    opened = await openPage(browser, launcher.address, {
      prepare: async (page) => {
        page.on('pageerror', (error) => errors.push(error));
        await serveScript(page, launcher.address, 'app.js', silentApp);
      },
    });
    const { page } = opened;
    await page.waitForFunction(() => window.progressAtStart !== undefined);
    await page.evaluate(
      () => new Promise((ok) => requestAnimationFrame(() => setTimeout(ok, 200))),
    );
    await expect.poll(() => page.locator('#start').isVisible()).toBe(true);
    expect(await page.locator('#start p').textContent()).toBe('در حال آماده‌سازی کارنامه‌ها…');
    expect(await page.locator('#start img').getAttribute('alt')).toBe('زارول');
    expect(await page.locator('#error').isVisible()).toBe(false);

    await page.evaluate(() => dispatchEvent(new Event('zarvel-first-frame')));
    expect(await page.locator('#start').count()).toBe(0);
    await page.evaluate(() => dispatchEvent(new Event('zarvel-first-frame')));
    expect(errors).toEqual([]);
  });

  it('never starts the page when the boot read gets no reply', async () => {
    opened = await openPage(browser, launcher.address, {
      prepare: async (page) => {
        await serveScript(page, launcher.address, 'app.js', drawingApp);
        await page.route(new URL('progress', launcher.address).href, (route) =>
          route.abort('connectionrefused'),
        );
      },
    });
    const { page } = opened;
    await page.waitForLoadState('networkidle');
    expect(appRequests()).toHaveLength(0);
    expect(await page.locator('#start').isVisible()).toBe(true);
    expect(await page.evaluate(() => readProgress())).toBe('{}');
  });

  it('hands a refusal text to the page as its progress', async () => {
    const refusal = '404 page not found\n';
    opened = await openShell(browser, launcher.address, drawingApp, async (page) => {
      await page.route(new URL('progress', launcher.address).href, (route) =>
        route.fulfill({ status: 404, contentType: 'text/plain; charset=utf-8', body: refusal }),
      );
    });
    expect(await opened.page.evaluate(() => window.progressAtStart)).toBe(refusal);
  });
});

describe('page face', () => {
  it('is registered by the shell and fetched once, through the preload', async () => {
    const warnings: string[] = [];
    opened = await openShell(browser, launcher.address, fontApp, (page) => {
      page.on('console', (message) => warnings.push(message.text()));
    });
    const { page } = opened;
    expect(await page.evaluate(() => document.fonts.check('18px Vazir'))).toBe(true);
    const fonts = requestsTo(opened.requests, launcher.address, 'assets/assets/Vazirmatn.ttf');
    expect(fonts).toHaveLength(1);
    const reply = await fonts[0].response();
    expect(reply?.status()).toBe(200);
    // A same-origin font read names no origin, or the launcher's own; never "null".
    expect([null, launcher.origin]).toContain(await fonts[0].headerValue('origin'));
    expect(warnings.filter((text) => /preload/i.test(text))).toEqual([]);
  });
});

describe('the real page', () => {
  it('boots from the archive, takes the splash away with its font in and reads each file once', async () => {
    const problems: string[] = [];
    opened = await openPage(browser, launcher.address, {
      prepare: async (page) => {
        // Whether the face was ready when the splash went.
        await page.addInitScript(() =>
          addEventListener('zarvel-first-frame', () => {
            window.fontAtFirstFrame = document.fonts.check('600 16px Vazir');
          }),
        );
        page.on('pageerror', (error) => problems.push(error.message));
        page.on('console', (message) => {
          if (message.type() === 'error' || /preload/i.test(message.text())) {
            problems.push(message.text());
          }
        });
      },
    });
    const { page, requests } = opened;
    await page.locator('#start').waitFor({ state: 'detached', timeout: 60_000 });
    expect(await page.evaluate(() => readProgress())).toBe(savedProgress);
    expect(await page.evaluate(() => window.fontAtFirstFrame)).toBe(true);
    // One face: the page declares none of its own beside the shell's.
    expect(
      await page.evaluate(() => [...document.fonts].map((f) => `${f.family} ${f.status}`)),
    ).toEqual(['Vazir loaded']);
    for (const file of [
      'assets/assets/Vazirmatn.ttf',
      'assets/assets/data.gz',
      'app.js',
      ...pageScripts,
    ]) {
      expect(requestsTo(requests, launcher.address, file), file).toHaveLength(1);
    }
    expect(problems).toEqual([]);
  });

  it('moves nothing on screen from the splash to the first page', async () => {
    opened = await openPage(browser, launcher.address, {
      prepare: (page) =>
        page.addInitScript(() => {
          window.layoutShifts = [];
          new PerformanceObserver((list) => {
            for (const entry of list.getEntries() as (PerformanceEntry & { value: number })[]) {
              window.layoutShifts!.push(entry.value);
            }
          }).observe({ type: 'layout-shift', buffered: true });
        }),
    });
    const { page } = opened;
    await page.locator('#start').waitFor({ state: 'detached' });
    await page.waitForLoadState('networkidle');
    await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => setTimeout(ok))));
    const shifts = await page.evaluate(() => window.layoutShifts!);
    expect(
      shifts.reduce((sum, value) => sum + value, 0),
      String(shifts),
    ).toBeLessThan(0.01);
  });
});

describe('the real page without its data', () => {
  it.each([
    ['refused', (route: Route) => route.fulfill({ status: 404, body: 'not found' })],
    ['cut off', (route: Route) => route.abort('connectionreset')],
  ])('keeps the splash quietly when the exam data is %s', async (_case, fail) => {
    const problems: string[] = [];
    opened = await openPage(browser, launcher.address, {
      prepare: async (page) => {
        page.on('pageerror', (error) => problems.push(error.message));
        page.on('console', (message) => {
          // The failed request itself is the browser's own report, not the page's.
          if (message.type() === 'error' && !/Failed to load resource/.test(message.text())) {
            problems.push(message.text());
          }
        });
        await page.route(new URL('assets/assets/data.gz', launcher.address).href, fail);
      },
    });
    const { page, requests } = opened;
    await expect.poll(() => requestsTo(requests, launcher.address, 'main.js').length).toBe(1);
    await page.evaluate(() => new Promise((ok) => setTimeout(ok, 500)));
    expect(await page.locator('#start').isVisible()).toBe(true);
    expect(await page.locator('#app').count()).toBe(1);
    expect(await page.locator('#app').innerHTML()).toBe('');
    expect(problems).toEqual([]);
  });
});

declare global {
  interface Window {
    progressAtStart?: string;
    fontAtFirstFrame?: boolean;
    layoutShifts?: number[];
  }
  function readProgress(): string;
}
