// The shell's part in letting only the newest page of a launcher save: its page id on every
// request, standing aside on a 409, and continueHere() taking the saving back.
import { readFileSync, existsSync } from 'node:fs';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page, Request } from 'playwright-core';
import {
  openPage,
  requestsTo,
  serveScript,
  startBrowser,
  type OpenedPage,
} from '../support/browser';
import { startLauncher, type RunningLauncher } from '../support/launcher';
import { openShell, progressFile, progressSaves } from '../support/shell';

// Counts the shell's word that another page saves now.
const app = `window.supersededCalls = 0;
onSuperseded(() => window.supersededCalls++);
requestAnimationFrame(() => dispatchEvent(new Event('zarvel-first-frame')));`;

let browser: Browser;
let launcher: RunningLauncher;
const opened: OpenedPage[] = [];

beforeAll(async () => {
  browser = await startBrowser();
  launcher = await startLauncher();
});
afterEach(async () => {
  for (const page of opened.splice(0)) await page.context.close();
});
afterAll(async () => {
  await browser?.close();
  await launcher?.stop();
});

const stored = () => {
  const file = progressFile(launcher);
  return existsSync(file) ? readFileSync(file, 'utf8') : '';
};

async function openedShell(prepare?: (page: Page) => Promise<void>): Promise<OpenedPage> {
  const shell = await openShell(browser, launcher.address, app, prepare);
  opened.push(shell);
  return shell;
}

const saves = (shell: OpenedPage) => progressSaves(shell, launcher.address);
const statusOf = async (request: Request) => (await request.response())?.status();
const supersededCalls = (shell: OpenedPage) => shell.page.evaluate(() => window.supersededCalls);
const bannerShown = (shell: OpenedPage) => shell.page.locator('#error').isVisible();

/** Saves the text and waits for the launcher's answer to it. */
async function save(shell: OpenedPage, text: string): Promise<number | undefined> {
  const count = saves(shell).length;
  await shell.page.evaluate((value) => saveProgress(value), text);
  await expect.poll(() => saves(shell).length).toBe(count + 1);
  return statusOf(saves(shell)[count]!);
}

describe('the page id', () => {
  it('names the page load on its progress read and save, its pings and its close', async () => {
    const start = Date.parse('2026-06-01T08:00:00Z');
    // The clock is paused, so no frame is drawn: the boot's read is what the page waits for.
    const first = await openPage(browser, launcher.address, {
      prepare: async (page) => {
        await page.clock.install({ time: start });
        await page.clock.pauseAt(start + 60_000);
        await serveScript(page, launcher.address, 'app.js', app);
      },
    });
    opened.push(first);
    await first.page.waitForFunction(() => window.supersededCalls === 0);
    // No frame comes on the paused clock: the save goes once its wait for one runs out.
    await first.page.evaluate(() => saveProgress('{"n":1}'));
    await first.page.clock.runFor(15_000);
    await first.page.evaluate(() => dispatchEvent(new PageTransitionEvent('pagehide')));
    const to = (path: string) => requestsTo(first.requests, launcher.address, path);
    await expect.poll(() => to('ping').length + to('close').length).toBe(2);
    expect(await statusOf(saves(first)[0]!)).toBe(204);

    // A save still unanswered at pagehide goes again as a beacon, which names the page in its
    // query; the close signal is a beacon that names it in its body.
    const beaconed = (r: Request) => new URL(r.url()).searchParams.has('page');
    const named = [...to('progress').filter((r) => !beaconed(r)), ...to('ping')];
    expect(named.map((r) => r.method())).toEqual(['GET', 'POST', 'GET']);
    const ids = await Promise.all(named.map((r) => r.headerValue('x-zarvel-page')));
    expect(ids[0]).toMatch(/^[0-9a-f]{32}$/);
    const beaconIds = to('progress')
      .filter(beaconed)
      .map((r) => new URL(r.url()).searchParams.get('page'));
    expect(new Set([...ids, ...beaconIds, to('close')[0]!.postData()])).toEqual(new Set([ids[0]]));

    const second = await openedShell();
    const [read] = requestsTo(second.requests, launcher.address, 'progress');
    expect(await read!.headerValue('x-zarvel-page')).toMatch(/^[0-9a-f]{32}$/);
    expect(await read!.headerValue('x-zarvel-page')).not.toBe(ids[0]);
  });
});

describe('a newer page of the launcher', () => {
  // A refused ping tells a page it is superseded too, and on a slow machine one of the 15 s
  // rhythm comes in the middle of a test: these pages' pings are dropped, so that only their
  // saves and their continuing tell them.
  const newShell = () =>
    openedShell(async (page) => {
      await page.route(new URL('ping', launcher.address).href, (route) => route.abort());
    });

  it('makes the older one drop the save still waiting and tells it, without the banner, until it continues', async () => {
    const older = await newShell();
    expect(await save(older, '{"page":"older","n":1}')).toBe(204);
    const newer = await newShell();

    // The older page's next save is refused; one made while it was on its way is not sent.
    let release!: () => void;
    const held = new Promise<void>((ok) => (release = ok));
    await older.page.route(new URL('progress', launcher.address).href, async (route) => {
      await held;
      await route.continue();
    });
    await older.page.evaluate(() => saveProgress('{"page":"older","n":2}'));
    await expect.poll(() => saves(older).length).toBe(2);
    await older.page.evaluate(() => saveProgress('{"page":"older","n":3}'));
    release();
    await expect.poll(() => supersededCalls(older)).toBe(1);
    expect(await save(newer, '{"page":"newer","n":1}')).toBe(204);
    expect(saves(older)).toHaveLength(2);
    expect(await statusOf(saves(older)[1]!)).toBe(409);
    expect(stored()).toBe('{"page":"newer","n":1}');
    expect(await older.page.evaluate(() => readProgress())).toBe('{"page":"older","n":3}');
    expect(await bannerShown(older)).toBe(false);
    await older.page.unroute(new URL('progress', launcher.address).href);

    // Continuing here gives the file's text and makes the older page the saving one.
    expect(await older.page.evaluate(() => continueHere())).toBe('{"page":"newer","n":1}');
    expect(await older.page.evaluate(() => readProgress())).toBe('{"page":"newer","n":1}');
    expect(await save(older, '{"page":"older","n":4}')).toBe(204);
    expect(stored()).toBe('{"page":"older","n":4}');
    expect(await save(newer, '{"page":"newer","n":2}')).toBe(409);
    await expect.poll(() => supersededCalls(newer)).toBe(1);
    expect(stored()).toBe('{"page":"older","n":4}');
    expect(await bannerShown(newer)).toBe(false);
    expect(await supersededCalls(older)).toBe(1);
  });

  it('stays superseded when continuing gets no reply', async () => {
    const older = await newShell();
    await newShell();
    expect(await save(older, '{"n":1}')).toBe(409);
    await older.page.route(new URL('progress', launcher.address).href, (route) =>
      route.abort('connectionrefused'),
    );
    const outcome = await older.page.evaluate(() =>
      continueHere().then(
        () => 'resolved',
        () => 'rejected',
      ),
    );
    expect(outcome).toBe('rejected');
    await older.page.unroute(new URL('progress', launcher.address).href);
    // The launcher still refuses its saves, and says so again.
    expect(await save(older, '{"n":2}')).toBe(409);
    await expect.poll(() => supersededCalls(older)).toBe(2);
    expect(stored()).not.toBe('{"n":2}');
  });

  it('fails to continue, still superseded, while the launcher cannot read the progress', async () => {
    const older = await newShell();
    await newShell();
    expect(await save(older, '{"n":1}')).toBe(409);
    await older.page.route(new URL('progress', launcher.address).href, (route) =>
      route.request().method() === 'GET'
        ? route.fulfill({ status: 503, headers: { 'Retry-After': '1' }, body: '' })
        : route.continue(),
    );
    const outcome = await older.page.evaluate(() =>
      continueHere().then(
        () => 'resolved',
        () => 'rejected',
      ),
    );
    expect(outcome).toBe('rejected');
    expect(await save(older, '{"n":2}')).toBe(409);
  });
});

declare global {
  interface Window {
    supersededCalls?: number;
  }
  function readProgress(): string;
  function saveProgress(value: string): void;
  function onSuperseded(listener: () => void): void;
  function continueHere(): Promise<string>;
}
