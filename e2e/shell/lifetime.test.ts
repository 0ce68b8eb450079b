// The shell's signs of life: pings keep the launcher running, closing the window ends it.
import { readFileSync } from 'node:fs';
import { afterEach, describe, expect, it } from 'vitest';
import type { Browser, Route } from 'playwright-core';
import { openPage, requestsTo, serveScript, startBrowser } from '../support/browser';
import { startLauncher, type RunningLauncher } from '../support/launcher';
import { openShell, progressFile } from '../support/shell';

const app = `requestAnimationFrame(() => dispatchEvent(new Event('zarvel-first-frame')));`;

let browser: Browser | undefined;
let launcher: RunningLauncher | undefined;

afterEach(async () => {
  await browser?.close();
  await launcher?.stop();
  browser = launcher = undefined;
});

describe('lifetime signals', () => {
  it('pings every 15 seconds from the start of the script', async () => {
    browser = await startBrowser();
    launcher = await startLauncher();
    const address = launcher.address;
    const start = Date.parse('2026-06-01T08:00:00Z');
    const { page, requests } = await openPage(browser, address, {
      prepare: async (page) => {
        // Paused from before the script runs, so its timer counts from a known moment.
        await page.clock.install({ time: start });
        await page.clock.pauseAt(start + 60_000);
        await serveScript(page, address, 'app.js', app);
      },
    });
    const pings = () => requestsTo(requests, address, 'ping');

    await page.clock.runFor(14_999);
    expect(pings()).toHaveLength(0);
    await page.clock.runFor(1);
    await expect.poll(() => pings().length).toBe(1);
    await page.clock.runFor(30_000);
    await expect.poll(() => pings().length).toBe(3);
    for (const ping of pings()) {
      expect(ping.method()).toBe('GET');
      expect((await ping.response())?.status()).toBe(204);
    }
  });

  it('lets the launcher end once the 25 seconds after the window closed have passed', async () => {
    browser = await startBrowser();
    launcher = await startLauncher();
    const { page, context } = await openShell(browser, launcher.address, app);

    await page.close();
    const closedAt = Date.now();
    // The start page has moved the end 30 minutes ahead, beyond the test's patience: only an
    // accepted close brings it near. It cannot come before the allowance, however slow the machine.
    const status = await launcher.exited;
    expect(status).toBe(0);
    expect((Date.now() - closedAt) / 1000).toBeGreaterThan(20);
    await context.close();
  });

  it('lets the launcher end after the close signal though a ping sent before it arrives after it', async () => {
    browser = await startBrowser();
    launcher = await startLauncher();
    const address = launcher.address;
    const held: Route[] = [];
    const { page, requests } = await openShell(browser, address, app, async (page) => {
      await page.route(new URL('ping', address).href, (route) => void held.push(route));
    });
    // The page's next ping is held on its way, as if the network were slow, while the page closes.
    await expect.poll(() => held.length, { timeout: 30_000 }).toBeGreaterThan(0);
    await page.evaluate(() => dispatchEvent(new PageTransitionEvent('pagehide')));
    await expect.poll(() => requestsTo(requests, address, 'close').length).toBe(1);
    const [close] = requestsTo(requests, address, 'close');
    expect((await close!.response())?.status()).toBe(204);
    await held[0]!.continue();
    const [ping] = requestsTo(requests, address, 'ping');
    expect((await ping!.response())?.status()).toBe(204);
    // The late ping gives back none of the 30 minutes: the launcher ends on the close's allowance.
    expect(await launcher.exited).toBe(0);
  });

  it('ends the launcher once the newer of two windows closes, the older one still pinging', async () => {
    browser = await startBrowser();
    launcher = await startLauncher();
    const older = await openShell(browser, launcher.address, app);
    const newer = await openShell(browser, launcher.address, app);
    await newer.page.close();
    // The older window's pings go on, refused: they keep the launcher no longer alive.
    const status = await launcher.exited;
    expect(status).toBe(0);
    const pings = requestsTo(older.requests, launcher.address, 'ping');
    expect(pings.length).toBeGreaterThan(0);
    for (const ping of pings) expect((await ping.response())?.status()).toBe(409);
    await older.context.close();
    await newer.context.close();
  });

  // A real pagehide ends the page before its requests can be watched; the same listener runs here.
  it('signals the close on pagehide as a beacon naming the page, with the page origin', async () => {
    browser = await startBrowser();
    launcher = await startLauncher();
    const { page, requests } = await openShell(browser, launcher.address, app);
    expect(requestsTo(requests, launcher.address, 'close')).toHaveLength(0);

    await page.evaluate(() => dispatchEvent(new PageTransitionEvent('pagehide')));
    await expect.poll(() => requestsTo(requests, launcher!.address, 'close').length).toBe(1);
    const [close] = requestsTo(requests, launcher.address, 'close');
    const [read] = requestsTo(requests, launcher.address, 'progress');
    expect(close.method()).toBe('POST');
    expect(close.postData()).toBe(await read!.headerValue('x-zarvel-page'));
    expect(await close.headerValue('origin')).toBe(launcher.origin);
    expect(await close.headerValue('referer')).toBe(launcher.address);
    expect((await close.response())?.status()).toBe(204);
  });

  // Playwright's pages are never hidden: the page's visibility is told here as the browser would.
  it('sends the save the page makes as it is hidden, then the close signal, and pings when shown', async () => {
    browser = await startBrowser();
    launcher = await startLauncher();
    const savesOnHiding = `${app}
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') saveProgress('{"hidden":true}');
});`;
    const { page, requests } = await openShell(browser, launcher.address, savesOnHiding);
    const sent = () =>
      requests
        // The close signal's number is in its query; a save sent as a beacon has a query too.
        .map((r) => ({ r, url: r.url().replace(/\?signal=\d+$/, '') }))
        .filter(({ url }) => ['progress', 'close', 'ping'].some((p) => url.endsWith(`/${p}`)))
        .map(({ r, url }) => {
          const route = url.split('/').pop();
          return route === 'progress'
            ? `${r.method()} ${route} ${r.postData()}`
            : `${r.method()} ${route}`;
        });
    const before = sent().length;
    const tell = (state: string) =>
      page.evaluate((state) => {
        Object.defineProperty(document, 'visibilityState', {
          configurable: true,
          get: () => state,
        });
        document.dispatchEvent(new Event('visibilitychange', { bubbles: true }));
      }, state);

    await tell('hidden');
    await expect
      .poll(() => sent().slice(before))
      .toEqual(['POST progress {"hidden":true}', 'POST close']);
    await tell('visible');
    await expect
      .poll(() => sent().slice(before))
      .toEqual(['POST progress {"hidden":true}', 'POST close', 'GET ping']);
    await expect.poll(() => readFileSync(progressFile(launcher!), 'utf8')).toBe('{"hidden":true}');
  });
});
