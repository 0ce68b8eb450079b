// The quick entry in the real window: typed counts, the live estimate, refused characters.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { estimateRanks, ScoreSheet, toPersianDigits } from '../../app/src/model';
import { percentText } from '../../app/src/ui/format';
import { quick } from '../../app/src/texts';
import { appSession, servedData, type OpenedApp } from '../support/app';
import { audit } from '../support/axe';

const province = 'تهران';
const quota = 'آزاد';

const session = appSession();
let app: OpenedApp | undefined;

async function openQuickEntry(): Promise<Page> {
  app = await session.open({ progress: { introSeen: true, province, quota } });
  await app.page.getByRole('button', { name: /ورود سریع نتایج/ }).click();
  return app.page;
}

const subject = (page: Page, name: string) => page.getByRole('group', { name });
// A field is found by its name for a screen reader, which says its subject too.
const countField = (page: Page, name: string, column: 'صحیح' | 'غلط' | 'نزده') =>
  subject(page, name).getByRole('textbox', { name: quick.fieldName(column, name), exact: true });
const rankLine = (page: Page) => page.getByRole('status').getByText(/^رتبهٔ /);

describe('the quick entry', () => {
  it('shows the live rank for counts typed in Persian digits', async () => {
    const page = await openQuickEntry();
    const data = await servedData(page);
    const civil = data.subjects[0]!;
    const tallies = data.counts.map((n): [number, number, number] => [0, 0, n]);
    const rankFor = () => {
      const country = estimateRanks(new ScoreSheet(data, tallies), quota).at(-1)!.get('country');
      return `رتبهٔ نمونه ${toPersianDigits(country)}`;
    };
    await expect.poll(() => rankLine(page).textContent()).toBe(rankFor());

    await countField(page, civil, 'صحیح').click();
    await page.keyboard.type('۱۲');
    await countField(page, civil, 'غلط').click();
    await page.keyboard.type('۳');
    tallies[0] = [12, 3, data.counts[0]! - 15];
    expect(await countField(page, civil, 'صحیح').inputValue()).toBe('۱۲');
    expect(await countField(page, civil, 'نزده').inputValue()).toBe(
      toPersianDigits(data.counts[0]! - 15),
    );
    expect(await rankLine(page).textContent()).toBe(rankFor());
    const percent = percentText(new ScoreSheet(data, tallies).subjectPercent(0));
    expect(await subject(page, civil).getByText(percent).count()).toBe(1);
    expect(await page.getByRole('button', { name: 'مشاهدهٔ کارنامه' }).isEnabled()).toBe(true);
  });

  it('never shows a refused character, also while an input method composes', async () => {
    const page = await openQuickEntry();
    const civil = (await servedData(page)).subjects[0]!;
    const field = countField(page, civil, 'صحیح');
    await field.click();
    const ime = await page.context().newCDPSession(page);
    const values: string[] = [];
    for (const text of ['a', 'ab']) {
      await ime.send('Input.imeSetComposition', {
        text,
        selectionStart: text.length,
        selectionEnd: text.length,
      });
      values.push(await field.inputValue());
    }
    await ime.send('Input.insertText', { text: 'ab' });
    values.push(await field.inputValue());
    await ime.send('Input.imeSetComposition', { text: '٧', selectionStart: 1, selectionEnd: 1 });
    await ime.send('Input.insertText', { text: '٧' });
    values.push(await field.inputValue());
    await page.keyboard.type('5x9');
    values.push(await field.inputValue());
    expect(values).toEqual(['', '', '', '٧', '٧5']);
  });

  it('passes the accessibility audit', async () => {
    const page = await openQuickEntry();
    const { blocking, contrast } = await audit(page);
    console.log('quick entry, contrast findings:', JSON.stringify(contrast, null, 1));
    expect(blocking).toEqual([]);
  });
});
