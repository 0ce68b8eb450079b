// Firefox against the real Linux launcher: closing the page's tab or window ends the launcher as
// in Chromium, about 25 seconds later; a page that is only hidden keeps it.
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, HTTPRequest } from 'puppeteer-core';
import { firefoxRequestsTo, openFirefoxPage, startFirefox } from '../support/firefox';
import { startLauncher, type RunningLauncher } from '../support/launcher';

let browser: Browser;
let launcher: RunningLauncher | undefined;

beforeAll(async () => {
  browser = await startFirefox();
});
afterEach(async () => {
  await launcher?.stop();
  launcher = undefined;
});
afterAll(async () => {
  await browser?.close();
});

const running = (l: RunningLauncher) =>
  l.process.exitCode === null && l.process.signalCode === null;

// The launcher ends this long after the page's close signal.
const closingAllowanceMs = 25_000;

/** Whether the launcher has ended by the time given, in milliseconds from now. */
const endsBy = (l: RunningLauncher, ms: number) =>
  Promise.race([
    l.exited.then(() => true),
    new Promise<boolean>((done) => setTimeout(() => done(false), ms)),
  ]);

describe('closing the page in Firefox', () => {
  it('ends the launcher when its tab closes, the window staying', async () => {
    launcher = await startLauncher();
    const { page } = await openFirefoxPage(browser, launcher.address);
    expect(running(launcher)).toBe(true);
    await page.close();
    expect(await launcher.exited).toBe(0);
  });

  it("ends the launcher when its window's last tab closes", async () => {
    launcher = await startLauncher();
    const { page } = await openFirefoxPage(browser, launcher.address, 'window');
    await page.close();
    expect(await launcher.exited).toBe(0);
  });

  // Closing the last tab of the last window ends Firefox itself, as quitting it does; only the
  // page's beacons leave then. Each round quits just after a ping has been answered, so that no
  // ping of the page's 15 s rhythm is still on its way when the close signal comes. A round tells
  // nothing of what a quit sends, and is taken again with a launcher of its own, if the driver
  // had to kill a Firefox that took over 5 s to quit, or if the launcher did not end in time: a
  // quitting Firefox on a loaded machine may drop even a beacon. A page that sends no close
  // signal at a quit fails every round.
  it('ends the launcher when Firefox itself closes with the page', async () => {
    const rounds = 4;
    const endsWithin = closingAllowanceMs + 60_000;
    for (let round = 1; ; round++) {
      if (round > rounds)
        throw new Error(`the launcher did not end after any of ${rounds} Firefox quits`);
      launcher = await startLauncher();
      const alone = await startFirefox();
      const firefox = alone.process()!;
      try {
        const [page] = await alone.pages();
        const pings: HTTPRequest[] = [];
        page!.on('requestfinished', (request) => {
          if (firefoxRequestsTo([request], launcher!.address, 'ping').length > 0)
            pings.push(request);
        });
        await page!.goto(launcher.address);
        await page!.waitForSelector('#start', { hidden: true, timeout: 60_000 });
        const answered = pings.length;
        await expect.poll(() => pings.length, { timeout: 60_000 }).toBeGreaterThan(answered);
      } finally {
        await alone.close();
      }
      if (firefox.signalCode === null && (await endsBy(launcher, endsWithin))) break;
      await launcher.stop();
    }
    expect(await launcher.exited).toBe(0);
  }, 600_000);
});

describe('hiding the page in Firefox', () => {
  it('keeps the launcher while the hidden page pings, and pings at once when shown', async () => {
    launcher = await startLauncher();
    const address = launcher.address;
    const { page, requests } = await openFirefoxPage(browser, address);
    const other = await browser.newPage();
    try {
      await other.bringToFront();
      await expect.poll(() => page.evaluate(() => document.visibilityState)).toBe('hidden');
      await expect.poll(() => firefoxRequestsTo(requests, address, 'close').length).toBe(1);
      const closedAt = Date.now();
      const pingsSinceClose = () =>
        firefoxRequestsTo(requests, address, 'ping').length - pingsAtClose;
      const pingsAtClose = firefoxRequestsTo(requests, address, 'ping').length;

      // Past the close signal's allowance, with the hidden page's pings coming on.
      await expect
        .poll(() => pingsSinceClose() >= 2 && Date.now() - closedAt > 30_000, {
          timeout: 60_000,
          interval: 1000,
        })
        .toBe(true);
      expect(running(launcher)).toBe(true);

      const pingsHidden = firefoxRequestsTo(requests, address, 'ping').length;
      await page.bringToFront();
      await expect
        .poll(() => firefoxRequestsTo(requests, address, 'ping').length)
        .toBe(pingsHidden + 1);
      const [ping] = firefoxRequestsTo(requests, address, 'ping').slice(-1);
      await expect.poll(() => ping!.response()?.status()).toBe(204);
    } finally {
      await other.close();
      await page.close();
    }
  });
});
