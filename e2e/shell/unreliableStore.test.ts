// The shell against the real launcher over a store made slow or failing on purpose: the last
// change reaches the file however soon the page goes away, and a progress that cannot be read is
// waited for, never taken for "no progress".
import { existsSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import type { Browser } from 'playwright-core';
import {
  openPage,
  requestsTo,
  serveScript,
  startBrowser,
  type OpenedPage,
} from '../support/browser';
import { startLauncher, type RunningLauncher } from '../support/launcher';
import { threeQuickChanges } from '../support/quickChanges';
import { launcherOnSlowStore } from '../support/slowStore';
import { openShell, progressFile } from '../support/shell';
import { storeEnv } from '../support/store';

const app = `window.progressAtStart = readProgress();
requestAnimationFrame(() => dispatchEvent(new Event('zarvel-first-frame')));`;

let browser: Browser;
let opened: OpenedPage | undefined;

beforeAll(async () => {
  browser = await startBrowser();
});
afterEach(async () => {
  await opened?.context.close();
  opened = undefined;
});
afterAll(async () => {
  await browser?.close();
});

describe('a store whose every fsync takes 40 ms', () => {
  const { address, stored } = launcherOnSlowStore(40);

  it('gives the reloaded page the last of three quick changes', async () => {
    opened = await openShell(browser, address(), app);
    for (const round of [1, 2, 3]) {
      const last = await opened.page.evaluate(threeQuickChanges, round);
      await opened.page.reload();
      await opened.page.locator('#start').waitFor({ state: 'detached' });
      expect(await opened.page.evaluate(() => window.progressAtStart)).toBe(last);
      expect(stored()).toBe(last);
    }
  });

  it('leaves the last of three quick changes in the file when the window closes', async () => {
    for (const round of [4, 5, 6]) {
      opened = await openShell(browser, address(), app);
      const last = await opened.page.evaluate(threeQuickChanges, round);
      await opened.page.close();
      await expect.poll(stored).toBe(last);
      await opened.context.close();
      opened = undefined;
    }
  });
});

describe('a progress file that cannot be opened for now', () => {
  const saved = '{"introSeen":true,"province":"تهران","index":7}';
  let launcher: RunningLauncher;
  let blocked: string;
  beforeAll(async () => {
    launcher = await startLauncher({ files: { 'local/ZarvelRotbeh/progress.json': saved } });
    blocked = join(launcher.root, 'out-of-descriptors');
    await launcher.stop();
    // Started again with the store failing while the marker file exists.
    launcher = await startLauncher({
      root: launcher.root,
      env: storeEnv({ failOpenWhile: blocked }),
    });
  });
  afterAll(async () => {
    await launcher?.stop();
  });

  it('keeps the splash and asks again until the read succeeds, then starts on the file', async () => {
    writeFileSync(blocked, '');
    opened = await openPage(browser, launcher.address, {
      prepare: (page) => serveScript(page, launcher.address, 'app.js', app),
    });
    const { page, requests } = opened;
    const reads = () => requestsTo(requests, launcher.address, 'progress');
    const refused = async () => {
      const statuses = await Promise.all(reads().map(async (r) => (await r.response())?.status()));
      return statuses.filter((status) => status === 503).length;
    };
    await expect.poll(refused, { timeout: 30_000 }).toBeGreaterThanOrEqual(2);
    expect(await page.locator('#start').isVisible()).toBe(true);
    expect(requestsTo(requests, launcher.address, 'app.js')).toHaveLength(0);
    expect(reads().every((r) => r.method() === 'GET')).toBe(true);
    const [first] = reads();
    const reply = await first!.response();
    expect([reply?.status(), await reply?.headerValue('retry-after')]).toEqual([503, '1']);

    rmSync(blocked);
    await page.locator('#start').waitFor({ state: 'detached', timeout: 30_000 });
    expect(await page.evaluate(() => window.progressAtStart)).toBe(saved);
    expect(existsSync(blocked)).toBe(false);
    expect(readFileSync(progressFile(launcher), 'utf8')).toBe(saved);
  });
});

declare global {
  interface Window {
    progressAtStart?: string;
  }
  function readProgress(): string;
  function saveProgress(value: string): void;
}
