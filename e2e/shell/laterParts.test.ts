// The page's later parts in Chromium against the real launcher: none is fetched before the first
// frame, all are fetched right after it without any tap, and what they draw opens at once.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser } from 'playwright-core';
import { preloaded, scripts } from '../../app/pageScripts';
import { firstFrameEvent } from '../../app/src/ui/boot/firstFrame';
import { appSession, type OpenedApp } from '../support/app';
import { openPage, requestsTo, startBrowser } from '../support/browser';
import { repoRoot, startLauncher, type RunningLauncher } from '../support/launcher';

const stage = join(repoRoot, 'build/stage');
/** Every script of the archive that the first frame goes without. */
const laterScripts = readdirSync(stage).filter(
  (name) =>
    name.endsWith('.js') && ![scripts.loader, scripts.text, ...preloaded(scripts)].includes(name),
);
const data = JSON.parse(
  gunzipSync(readFileSync(join(repoRoot, 'build/data/data.gz'))).toString('utf8'),
) as { version: string };
const atHome = {
  introSeen: true,
  province: 'تهران',
  quota: 'آزاد',
  version: data.version,
  answers: Array.from({ length: 135 }, (_, q) => (q % 4) + 1),
  flags: [],
  index: 0,
  seconds: 0,
};

describe('the later parts', () => {
  let browser: Browser;
  let launcher: RunningLauncher;
  beforeAll(async () => {
    browser = await startBrowser();
    launcher = await startLauncher({
      files: { 'local/ZarvelRotbeh/progress.json': JSON.stringify(atHome) },
    });
  });
  afterAll(async () => {
    await browser?.close();
    await launcher?.stop();
  });

  it('are all fetched once, after the first frame, with no tap', async () => {
    expect(laterScripts.length).toBeGreaterThan(0);
    const { page, requests, context } = await openPage(browser, launcher.address, {
      prepare: (page) =>
        page.addInitScript((event) => {
          addEventListener(event, () => (window.firstFrameAt = performance.now()));
        }, firstFrameEvent),
    });
    try {
      await page.locator('#start').waitFor({ state: 'detached' });
      for (const name of laterScripts) {
        await expect
          .poll(() => requestsTo(requests, launcher.address, name).length, { message: name })
          .toBe(1);
      }
      // A script's timing entry appears only once its reply has ended, after its request.
      const timed = () =>
        page.evaluate(
          (names) =>
            [
              window.firstFrameAt!,
              names.map((name) => {
                const entry = performance
                  .getEntriesByType('resource')
                  .find((e) => e.name.split('/').pop() === name);
                return entry?.startTime ?? -1;
              }),
            ] as const,
          laterScripts,
        );
      const untimed = async () => {
        const [, starts] = await timed();
        return laterScripts.filter((_name, n) => starts[n]! < 0);
      };
      await expect.poll(untimed).toEqual([]);
      const [firstFrameAt, starts] = await timed();
      for (const [n, name] of laterScripts.entries()) {
        expect(starts[n], name).toBeGreaterThanOrEqual(firstFrameAt);
      }
    } finally {
      await context.close();
    }
  });
});

describe('right after the start', () => {
  const session = appSession();
  let app: OpenedApp | undefined;

  it('opens the answer key, a dialog and the answer sheet on the first tap', async () => {
    app = await session.open({ progress: atHome });
    const { page } = app;
    const dialog = page.getByRole('dialog');

    await page.getByRole('button', { name: 'مرور پاسخ‌های آزمون و کلید تشریحی' }).click();
    await page.getByRole('dialog', { name: 'کلید و پاسخ‌های تشریحی زارول' }).waitFor();
    await page.keyboard.press('Escape');
    await expect.poll(() => dialog.count()).toBe(0);

    await page.getByRole('button', { name: 'پاک کردن پاسخ‌ها و شروع دوباره' }).click();
    await dialog.getByRole('button', { name: 'تأیید' }).waitFor();
    await page.keyboard.press('Escape');
    await expect.poll(() => dialog.count()).toBe(0);

    await page.getByRole('button', { name: /ادامهٔ آزمون|شرکت در آزمون/ }).click();
    await page.getByRole('button', { name: 'پاسخ‌برگ و انتخاب درس' }).click();
    await dialog.getByRole('button', { name: /^سؤال ۱۳۵/ }).waitFor();
  });
});

declare global {
  interface Window {
    firstFrameAt?: number;
  }
}
