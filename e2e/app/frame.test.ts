// The screen's frame in the real window: back requests, the page's progress through a reload.
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import type { Browser } from 'playwright-core';
import { startBrowser } from '../support/browser';
import { openApp, type OpenedApp } from '../support/app';
import { audit } from '../support/axe';

let browser: Browser;
let app: OpenedApp | undefined;

beforeAll(async () => {
  browser = await startBrowser();
});
afterEach(async () => {
  await app?.close();
  app = undefined;
});
afterAll(async () => {
  await browser?.close();
});

describe('the frame', () => {
  it('opens on the intro on a first run, right to left', async () => {
    app = await openApp(browser);
    const { page } = app;
    await expect.poll(() => page.locator('h1').textContent()).toBe('رتبه یاب زارول');
    expect(await page.evaluate(() => document.documentElement.dir)).toBe('rtl');
    const { blocking } = await audit(page);
    expect(blocking).toEqual([]);
  });
});
