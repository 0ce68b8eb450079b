// A short window (a 1280 × 720 window at 200 % is 640 × 360 CSS px): the quick entry's fields keep
// most of the height, its result bar is reached by scrolling; the province list fits the window.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { provinceSearch, quick, welcome } from '../../app/src/texts';
import { appSession } from '../support/app';

const session = appSession();
const chosen = { introSeen: true, province: 'تهران', quota: 'آزاد' };

/** The share of the window's height, down its middle, that shows the page area's content. */
function pageShare(page: Page): Promise<number> {
  return page.evaluate(() => {
    const area = document.querySelector('main')!;
    let rows = 0;
    for (let y = 0; y < innerHeight; y++) {
      const at = document.elementFromPoint(innerWidth / 2, y);
      if (at !== null && area.contains(at)) rows++;
    }
    return rows / innerHeight;
  });
}

const reportButton = (page: Page) => page.getByRole('button', { name: quick.viewReport });

describe('the quick entry', () => {
  it.each([
    [640, 360, false],
    [1280, 720, true],
    [980, 850, true],
  ])(
    'at %i × %i keeps at least half the height for the fields; bar pinned: %s',
    async (width, height, pinned) => {
      const app = await session.open({
        progress: chosen,
        contextOptions: { viewport: { width, height } },
      });
      const { page } = app;
      await page.getByRole('button', { name: /ورود سریع نتایج/ }).click();
      await reportButton(page).waitFor();
      expect(await pageShare(page)).toBeGreaterThanOrEqual(0.5);
      // Through the fields with the keyboard, to the bar's button.
      await page.getByRole('textbox').first().focus();
      for (let i = 0; i < 12; i++) await page.keyboard.press('Tab');
      expect(await pageShare(page)).toBeGreaterThanOrEqual(0.5);
      const barAtStart = await reportButton(page).boundingBox();
      await reportButton(page).focus();
      const bar = (await reportButton(page).boundingBox())!;
      expect(bar.y + bar.height).toBeLessThanOrEqual(height);
      expect(bar.y).toBeGreaterThanOrEqual(0);
      // Pinned, it stands where it stood; otherwise it came up with the page.
      expect(bar.y === barAtStart!.y).toBe(pinned);
    },
  );
});

describe('the province list', () => {
  it.each([
    ['the whole window', 0],
    ['the window above the save-failure line', 50],
  ])('at 640 × 360 fits %s', async (_case, savedLine) => {
    const app = await session.open({
      progress: { introSeen: true },
      contextOptions: { viewport: { width: 640, height: 360 } },
    });
    const { page } = app;
    await page.getByRole('button', { name: welcome.later }).click();
    if (savedLine > 0) {
      await page.evaluate(
        (px) => document.documentElement.style.setProperty('--save-banner-height', `${px}px`),
        savedLine,
      );
    }
    await page.getByRole('combobox', { name: provinceSearch }).focus();
    const list = page.getByRole('listbox');
    await list.waitFor();
    const box = (await list.boundingBox())!;
    const field = (await page.getByRole('combobox', { name: provinceSearch }).boundingBox())!;
    expect(box.y).toBeGreaterThanOrEqual(field.y + field.height);
    expect(box.y + box.height).toBeLessThanOrEqual(360 - savedLine);
    // At least three names show whole.
    const shown = await list.getByRole('option').evaluateAll(
      (options, bottom) =>
        options.filter((o) => {
          const r = o.getBoundingClientRect();
          return r.top >= 0 && r.bottom <= bottom;
        }).length,
      Math.min(box.y + box.height, 360 - savedLine),
    );
    expect(shown).toBeGreaterThanOrEqual(3);
  });
});
