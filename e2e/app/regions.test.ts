// The province comparison in the real window: every province of the served data, the sort
// choices and the reverse button by keyboard with their state announced, the filter, the audit.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { toLatinDigits } from '../../app/src/model';
import {
  backLabel,
  exam,
  home,
  pageTitles,
  provinceSearch,
  regions,
  report,
} from '../../app/src/texts';
import { appSession, servedData, pageTitle, type OpenedApp } from '../support/app';
import { audit } from '../support/axe';

const profile = { introSeen: true, province: 'تهران', quota: 'آزاد' };

const session = appSession();
let app: OpenedApp | undefined;

/** Grades an exam with one answer and opens the comparison from the report. */
async function openRegions(page: Page) {
  await page.getByRole('button', { name: home.takeExam }).click();
  await page.getByRole('group').getByRole('button').first().click();
  await page.getByRole('button', { name: exam.finish }).click();
  await page.getByRole('dialog').getByRole('button', { name: 'تأیید' }).click();
  await expect.poll(() => pageTitle(page)).toBe(pageTitles.report);
  await page.getByRole('button', { name: report.compareProvinces }).click();
  await expect.poll(() => pageTitle(page)).toBe(pageTitles.regions);
}

/** Each data row as its four cell texts, digits made Latin. */
async function rows(page: Page): Promise<string[][]> {
  const table = page.getByRole('table', { name: regions.title(profile.quota) });
  const cells = await table
    .getByRole('row')
    .evaluateAll((all) =>
      all.slice(1).map((row) => Array.from(row.children, (c) => c.textContent)),
    );
  return cells.map((row) => row.map((text) => toLatinDigits(text ?? '')));
}
const names = async (page: Page) => (await rows(page)).map((row) => row[0]);

describe('the province comparison', () => {
  it('lists every province sorted by the 1405 estimate, its own highlighted', async () => {
    app = await session.open({ progress: profile });
    const { page } = app;
    await openRegions(page);
    const data = await servedData(page);
    const shown = await rows(page);
    expect(shown.map((row) => row[0]).sort()).toEqual([...data.provinces].sort());
    const ranks1405 = shown.map((row) => Number(row[3]));
    expect(ranks1405).toEqual([...ranks1405].sort((a, b) => a - b));
    const own = page.locator('[role="row"][aria-current="true"]');
    expect(await own.count()).toBe(1);
    expect(await own.locator('[role="rowheader"]').textContent()).toBe(profile.province);
    expect(await page.locator('main').textContent()).not.toMatch(/[0-9٬]/);

    const { blocking, contrast } = await audit(page);
    expect(blocking).toEqual([]);
    console.log('comparison contrast findings:', JSON.stringify(contrast));

    await page.getByRole('button', { name: backLabel }).click();
    await expect.poll(() => pageTitle(page)).toBe(pageTitles.report);
  });

  it('sorts and reverses by keyboard, announcing the choice and the pressed state', async () => {
    app = await session.open({ progress: profile });
    const { page } = app;
    await openRegions(page);
    const data = await servedData(page);
    const search = page.getByRole('searchbox', { name: provinceSearch });
    // The open menu hides the rest of the page from the accessibility tree.
    const choice = page.getByRole('combobox', { name: regions.sortBy, includeHidden: true });
    const reverse = page.getByRole('button', { name: regions.reverse });

    // Tab order follows reading order: the filter, the drop-down, the reverse button.
    await search.focus();
    await page.keyboard.press('Tab');
    expect(await choice.evaluate((e) => e === document.activeElement)).toBe(true);
    expect(await choice.getAttribute('aria-expanded')).toBe('false');
    await page.keyboard.press('Enter');
    const listbox = page.getByRole('listbox');
    await listbox.waitFor();
    expect(await choice.getAttribute('aria-expanded')).toBe('true');
    const options = listbox.getByRole('option');
    expect(await options.allTextContents()).toEqual([...regions.sortChoices]);
    expect(await options.nth(3).getAttribute('aria-selected')).toBe('true');
    const { blocking } = await audit(page);
    expect(blocking).toEqual([]);
    for (let i = 0; i < 3; i++) await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Enter');
    await listbox.waitFor({ state: 'detached' });
    await expect.poll(() => choice.textContent()).toBe(regions.sortChoices[0]);
    expect(await names(page)).toEqual(data.provinces);

    await expect.poll(() => choice.evaluate((e) => e === document.activeElement)).toBe(true);
    await page.keyboard.press('Tab');
    expect(await reverse.evaluate((e) => e === document.activeElement)).toBe(true);
    expect(await reverse.getAttribute('aria-pressed')).toBe('false');
    await page.keyboard.press('Space');
    expect(await reverse.getAttribute('aria-pressed')).toBe('true');
    expect(await names(page)).toEqual([...data.provinces].reverse());
    await page.keyboard.press('Enter');
    expect(await reverse.getAttribute('aria-pressed')).toBe('false');
    expect(await names(page)).toEqual(data.provinces);
  });

  it('filters by the typed text without the spaces around it', async () => {
    app = await session.open({ progress: profile });
    const { page } = app;
    await openRegions(page);
    const data = await servedData(page);
    const part = profile.province.slice(0, 3);
    await page.getByRole('searchbox', { name: provinceSearch }).fill(`  ${part} `);
    const expected = data.provinces.filter((name) => name.includes(part));
    expect((await names(page)).sort()).toEqual([...expected].sort());
    await page.getByRole('searchbox', { name: provinceSearch }).fill('xyz');
    expect(await names(page)).toEqual([]);
  });
});
