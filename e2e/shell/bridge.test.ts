// The host bridge in Chromium against the real launcher: saves, the error banner, links, cards.
import { readFileSync, existsSync } from 'node:fs';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page, Route } from 'playwright-core';
import { startBrowser, type OpenedPage } from '../support/browser';
import { startLauncher, type RunningLauncher } from '../support/launcher';
import { saveBannerHeightProperty } from '../../app/src/hostProtocol';
import { openShell, progressFile, progressSaves } from '../support/shell';

const app = `window.progressAtStart = readProgress();
requestAnimationFrame(() => dispatchEvent(new Event('zarvel-first-frame')));`;

let browser: Browser;
let launcher: RunningLauncher;
let opened: OpenedPage | undefined;

beforeAll(async () => {
  browser = await startBrowser();
  launcher = await startLauncher();
});
afterEach(async () => {
  await opened?.context.close();
  opened = undefined;
});
afterAll(async () => {
  await browser?.close();
  await launcher?.stop();
});

const storedProgress = () => {
  const file = progressFile(launcher);
  return existsSync(file) ? readFileSync(file) : undefined;
};

async function newShell(prepare?: (page: Page) => Promise<void>): Promise<Page> {
  opened = await openShell(browser, launcher.address, app, prepare);
  return opened.page;
}

const saves = () => progressSaves(opened!, launcher.address);

/** Saves the value and waits until the launcher has answered that save. */
async function saveAndSettle(page: Page, value: string) {
  const count = saves().length;
  await page.evaluate((text) => saveProgress(text), value);
  await expect.poll(() => saves().length).toBe(count + 1);
  await saves()[count].response();
}

const bannerShown = (page: Page) => page.locator('#error').isVisible();
const bannerHeightProperty = (page: Page) =>
  page.evaluate(
    (name) => document.documentElement.style.getPropertyValue(name),
    saveBannerHeightProperty,
  );

describe('saveProgress', () => {
  it('stores each text byte for byte, sent with the page origin as JSON', async () => {
    const page = await newShell();
    const texts = [
      '{"introSeen":true,"province":"کهگیلویه و بویراحمد","quota":"آزاد","answers":[1,0,4]}',
      ' [ 1 ,\n 2 ] ',
      '"\\u200c‌"',
    ];
    for (const text of texts) {
      await saveAndSettle(page, text);
      expect(storedProgress()?.toString('utf8')).toBe(text);
      expect(await page.evaluate(() => readProgress())).toBe(text);
    }
    for (const request of saves()) {
      expect(await request.headerValue('origin')).toBe(launcher.origin);
      expect(await request.headerValue('content-type')).toBe('application/json');
      // Its own referrer policy, not the document's, is what makes every browser name the origin.
      expect(await request.headerValue('referer')).toBe(launcher.address);
      expect((await request.response())?.status()).toBe(204);
    }
    expect(await bannerShown(page)).toBe(false);
  });

  it('sends one save at a time, after the reply to the one before, the newest of those waiting', async () => {
    const events: string[] = [];
    let release!: () => void;
    const held = new Promise<void>((ok) => (release = ok));
    const page = await newShell(async (page) => {
      let first = true;
      await page.route(new URL('progress', launcher.address).href, async (route: Route) => {
        if (route.request().method() === 'POST' && first) {
          first = false;
          await held;
        }
        await route.continue();
      });
      page.on('request', (r) => r.method() === 'POST' && events.push(`send ${r.postData()}`));
      page.on(
        'response',
        (r) => r.request().method() === 'POST' && events.push(`done ${r.request().postData()}`),
      );
    });

    await page.evaluate(() => saveProgress('{"n":1}'));
    await expect.poll(() => events).toEqual(['send {"n":1}']);
    const latest = await page.evaluate(() => {
      saveProgress('{"n":2}');
      saveProgress('{"n":3}');
      return readProgress();
    });
    expect(latest).toBe('{"n":3}');
    await page.waitForTimeout(300);
    expect(events).toEqual(['send {"n":1}']);

    release();
    await expect.poll(() => storedProgress()?.toString()).toBe('{"n":3}');
    await expect.poll(() => events).toHaveLength(4);
    expect(events).toEqual(['send {"n":1}', 'done {"n":1}', 'send {"n":3}', 'done {"n":3}']);
    expect(await Promise.all(saves().map((r) => r.headerValue('x-zarvel-save')))).toEqual([
      '1',
      '3',
    ]);
  });

  const failures: { name: string; text: string; fail?: (route: Route) => Promise<void> }[] = [
    { name: 'the launcher refuses the text', text: '{"broken":' },
    { name: 'a forbidden reply', text: '{"n":403}', fail: (r) => r.fulfill({ status: 403 }) },
    { name: 'a server failure', text: '{"n":500}', fail: (r) => r.fulfill({ status: 500 }) },
    { name: 'no connection', text: '{"n":0}', fail: (r) => r.abort('connectionrefused') },
  ];
  it.each(failures)('shows the banner for good after $name', async ({ text, fail }) => {
    const page = await newShell(async (page) => {
      if (!fail) return;
      await page.route(new URL('progress', launcher.address).href, (route: Route) =>
        route.request().postData() === text ? fail(route) : route.continue(),
      );
    });
    await saveAndSettle(page, '{"before":true}');
    expect(await bannerShown(page)).toBe(false);
    expect(await bannerHeightProperty(page)).toBe('');

    await page.evaluate((value) => saveProgress(value), text);
    await page.locator('#error').waitFor({ state: 'visible' });
    expect(await page.locator('#error').textContent()).toBe('ذخیرهٔ پیشرفت ممکن نشد');
    expect(await page.evaluate(() => readProgress())).toBe(text);
    // The page is told the line's height, to leave it free; a narrower window wraps the line.
    const height = () =>
      page.locator('#error').evaluate((line) => (line as HTMLElement).offsetHeight);
    expect(await bannerHeightProperty(page)).toBe(`${await height()}px`);
    await page.setViewportSize({ width: 120, height: 600 });
    expect(await height()).toBeGreaterThan(60);
    await expect.poll(async () => bannerHeightProperty(page)).toBe(`${await height()}px`);

    // The queue goes on and later saves land, yet the banner stays.
    await saveAndSettle(page, '{"after":true}');
    await expect.poll(() => storedProgress()?.toString()).toBe('{"after":true}');
    expect(await bannerShown(page)).toBe(true);
  });

  it('gives the reloaded page the last saved progress', async () => {
    const page = await newShell();
    await saveAndSettle(page, '{"index":42,"seconds":610}');
    await page.reload();
    await page.locator('#start').waitFor({ state: 'detached' });
    expect(await page.evaluate(() => window.progressAtStart)).toBe('{"index":42,"seconds":610}');
  });
});

describe('openLink', () => {
  const addresses: { url: unknown; opens: boolean }[] = [
    { url: 'https://zarvel.example/news?a=1', opens: true },
    { url: 'http://zarvel.example/', opens: false },
    { url: 'HTTPS://zarvel.example/', opens: false },
    { url: ' https://zarvel.example/', opens: false },
    { url: 'javascript:alert(1)', opens: false },
    { url: '', opens: false },
    { url: undefined, opens: false },
    { url: 42, opens: false },
  ];
  it('opens only https addresses, in a new window without opener or referrer', async () => {
    const page = await newShell();
    await page.evaluate(() => {
      window.opened = [];
      window.open = (...args: unknown[]) => {
        window.opened!.push(args);
        return null;
      };
    });
    for (const { url, opens } of addresses) {
      const result = await page.evaluate((u) => {
        window.opened = [];
        return { returned: openLink(u as string), opened: window.opened };
      }, url);
      expect(result.returned).toBeUndefined();
      expect(result.opened, String(url)).toEqual(
        opens ? [[url, '_blank', 'noopener,noreferrer']] : [],
      );
    }
  });

  it('leaves the opened window no way back to the page', async () => {
    const page = await newShell();
    const target = 'https://zarvel.example/accepted';
    await opened!.context.route(target, (route) =>
      route.fulfill({ contentType: 'text/html', body: '<p>ok</p>' }),
    );
    const [popup] = await Promise.all([
      opened!.context.waitForEvent('page'),
      page.evaluate((url) => openLink(url), target),
    ]);
    await popup.waitForLoadState();
    expect(popup.url()).toBe(target);
    expect(await popup.evaluate(() => window.opener)).toBeNull();
    expect(await popup.evaluate(() => document.referrer)).toBe('');
  });
});

describe('downloadCard', () => {
  it('saves the exact image bytes as Zarvel-<milliseconds>.png', async () => {
    const page = await newShell();
    const signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
    const bytes = Buffer.from([...signature, ...Array.from({ length: 256 }, (_, i) => i)]);
    const [download, times] = await Promise.all([
      page.waitForEvent('download'),
      page.evaluate((data) => {
        const before = Date.now();
        const returned = downloadCard(data);
        return { before, after: Date.now(), returned };
      }, bytes.toString('base64')),
    ]);
    expect(times.returned).toBeUndefined();
    const name = download.suggestedFilename();
    expect(name).toMatch(/^Zarvel-\d+\.png$/);
    const ms = Number(name.slice('Zarvel-'.length, -'.png'.length));
    expect(ms).toBeGreaterThanOrEqual(times.before);
    expect(ms).toBeLessThanOrEqual(times.after);
    expect(readFileSync(await download.path())).toEqual(bytes);
  });
});

declare global {
  interface Window {
    progressAtStart?: string;
    opened?: unknown[][];
  }
  function readProgress(): string;
  function saveProgress(value: string): void;
  function openLink(url: string): void;
  function downloadCard(data: string): void;
}
