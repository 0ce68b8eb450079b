// The page is Persian on purpose: Chromium must not offer to translate it. Chromium's own
// translate log (chrome://translate-internals) says, for every page, whether it showed the
// translation prompt; it keeps such records only in an ordinary profile, not an incognito one.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { chromium, type BrowserContext, type Page } from 'playwright-core';
import { chromiumArgs, chromiumPath } from '../support/browser';
import { startLauncher, type RunningLauncher } from '../support/launcher';

let launcher: RunningLauncher;
let profile: string;
let browser: BrowserContext;
let log: Page;

beforeAll(async () => {
  launcher = await startLauncher();
  profile = mkdtempSync(join(tmpdir(), 'zarvel-translate-'));
  // An English browser, so that a Persian page is one it would offer to translate.
  browser = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    args: chromiumArgs,
    locale: 'en-US',
  });
  log = await browser.newPage();
  await log.goto('chrome://translate-internals/');
});
afterAll(async () => {
  await browser?.close();
  await launcher?.stop();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

type Row = Record<string, string>;

/** The rows of one of the log's tables, by column title, for one address. */
async function logRows(panel: string, url: string): Promise<Row[]> {
  const rows = await log.evaluate((id) => {
    const table = document.querySelector(`#${id} table`) as HTMLTableElement | null;
    return [...(table?.rows ?? [])].map((row) => [...row.cells].map((c) => c.textContent!.trim()));
  }, panel);
  const [titles = [], ...data] = rows;
  return data
    .map((cells) => Object.fromEntries(titles.map((title, i) => [title, cells[i] ?? ''])))
    .filter((row) => row.URL === url);
}

/** The translate decision for the page at the address, once Chromium has made it. */
async function decision(url: string): Promise<Row> {
  await expect
    .poll(async () => (await logRows('tabpanel-init-logs', url)).length)
    .toBeGreaterThan(0);
  return (await logRows('tabpanel-init-logs', url)).at(-1)!;
}

describe('translation', () => {
  it('is never offered for the page', async () => {
    const page = await browser.newPage();
    await page.goto(launcher.address);
    await page.locator('#start').waitFor({ state: 'detached', timeout: 60_000 });

    const made = await decision(launcher.address);
    expect(made['Page lang']).toBe('fa');
    expect(made['UI shown']).toBe('false');
    expect(made['Should show UI']).toBe('false');
    const detected = await logRows('tabpanel-detection-logs', launcher.address);
    expect(detected.map((row) => row['Notranslate meta'])).toContain('true');
    // The page's root sets language and direction on the same element and keeps the marks.
    expect(
      await page.evaluate(() => ({
        lang: document.documentElement.lang,
        dir: document.documentElement.dir,
        translate: document.documentElement.translate,
        meta: document.querySelector('meta[name="google"]')?.getAttribute('content'),
      })),
    ).toEqual({ lang: 'fa', dir: 'rtl', translate: false, meta: 'notranslate' });
    await page.close();
  });

  it('would be offered for a Persian page without the marks, as the log shows', async () => {
    const plain = new URL('plain.html', launcher.address).href;
    const page = await browser.newPage();
    await page.route(plain, (route) =>
      route.fulfill({
        contentType: 'text/html; charset=utf-8',
        body: '<!doctype html><html lang="fa"><body dir="rtl"><p>در حال آماده‌سازی کارنامه‌ها…</p></body></html>',
      }),
    );
    await page.goto(plain);
    expect((await decision(plain))['UI shown']).toBe('true');
    await page.close();
  });
});
