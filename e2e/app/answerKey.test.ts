// The answer key over the quick entry in the real window: built as it scrolls, closed by a tap
// outside or a drag down.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { repoRoot } from '../support/launcher';
import { appSession, type OpenedApp } from '../support/app';
import { audit } from '../support/axe';

const keyTitle = 'کلید و پاسخ‌های تشریحی زارول';

const session = appSession();
let app: OpenedApp | undefined;

// The document the launcher serves, as built.
const data = JSON.parse(
  gunzipSync(readFileSync(join(repoRoot, 'build/data/data.gz'))).toString('utf8'),
) as { version: string };

// Answers are stored, so that hiding the own answers is a real choice of the page.
async function openKeyFromQuickEntry(): Promise<Page> {
  app = await session.open({
    progress: {
      introSeen: true,
      province: 'تهران',
      quota: 'آزاد',
      version: data.version,
      answers: Array.from({ length: 135 }, (_, q) => (q % 3) + 1),
      flags: [],
      index: 0,
      seconds: 0,
    },
  });
  const { page } = app;
  await page.getByRole('button', { name: /ورود سریع نتایج/ }).click();
  await page.getByRole('button', { name: 'مشاهدهٔ کلید و پاسخ‌های تشریحی' }).click();
  await sheet(page).waitFor();
  return page;
}

const sheet = (page: Page) => page.getByRole('dialog', { name: keyTitle });
/** Waits until the sheet stands still: slid in, or sprung back after a drag. */
const standing = (page: Page) =>
  expect.poll(() => sheet(page).evaluate((el) => el.getAnimations().length)).toBe(0);
const tiles = (page: Page) => sheet(page).getByRole('listitem');

describe('the answer key from the quick entry', () => {
  it('hides own answers and builds its tiles as they scroll into view', async () => {
    const page = await openKeyFromQuickEntry();
    expect(app!.storedProgress()).toMatchObject({ answers: expect.arrayContaining([1, 2, 3]) });
    const first = await tiles(page).count();
    expect(first).toBeGreaterThan(5);
    expect(first).toBeLessThan(40);
    expect(
      await sheet(page)
        .getByText(/پاسخ شما/)
        .count(),
    ).toBe(0);
    expect(await tiles(page).first().getByRole('button').textContent()).toMatch(
      /^سؤال ۱ • .+کلید: [۱-۴]( یا [۱-۴])?$/,
    );
    await page.getByRole('list', { name: keyTitle }).evaluate((list) => {
      list.scrollTop = list.scrollHeight;
    });
    await sheet(page)
      .getByRole('button', { name: /^سؤال ۱۳۵ •/ })
      .waitFor();
    expect(await tiles(page).count()).toBeLessThan(135);
  });

  it('opens a tile, and closes by a tap outside or by a drag down', async () => {
    const page = await openKeyFromQuickEntry();
    const header = sheet(page).getByRole('button', { name: /^سؤال ۲ •/ });
    await header.click();
    expect(await header.getAttribute('aria-expanded')).toBe('true');
    await page.mouse.click(490, 40);
    await sheet(page).waitFor({ state: 'hidden' });

    await page.getByRole('button', { name: 'مشاهدهٔ کلید و پاسخ‌های تشریحی' }).click();
    const title = sheet(page).getByRole('heading', { name: keyTitle });
    await standing(page);
    const box = (await title.boundingBox())!;
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    for (let dy = 10; dy <= 60; dy += 10) {
      await page.mouse.move(box.x + box.width / 2, box.y + dy);
      await page.waitForTimeout(40);
    }
    await page.mouse.up();
    // A short, slow drag springs back.
    await standing(page);
    expect((await title.boundingBox())!.y).toBe(box.y);
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width / 2, box.y + 400, { steps: 8 });
    await page.mouse.up();
    await sheet(page).waitFor({ state: 'hidden' });
  });

  it('passes the accessibility audit when open', async () => {
    const page = await openKeyFromQuickEntry();
    await sheet(page)
      .getByRole('button', { name: /^سؤال ۱ •/ })
      .click();
    const { blocking, contrast } = await audit(page);
    console.log('answer key, contrast findings:', JSON.stringify(contrast, null, 1));
    expect(blocking).toEqual([]);
  });
});
