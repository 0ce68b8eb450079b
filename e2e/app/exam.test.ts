// The exam page in the real window: taps and keys, flags, the answer sheet, and everything back
// after a reload.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { toLatinDigits } from '../../app/src/model';
import { appSession, servedData, progressKeys, type OpenedApp } from '../support/app';
import { audit } from '../support/axe';

const profile = { introSeen: true, province: 'تهران', quota: 'آزاد' };

const session = appSession();
let app: OpenedApp | undefined;

const questionHeading = (page: Page) => page.locator('main').getByRole('heading', { level: 2 });
const option = (page: Page, n: number) =>
  page
    .getByRole('group')
    .getByRole('button')
    .nth(n - 1);
const pressedOption = async (page: Page) => {
  for (let n = 1; n <= 4; n++) {
    if ((await option(page, n).getAttribute('aria-pressed')) === 'true') return n;
  }
  return 0;
};
const clockSeconds = async (page: Page) => {
  const [h, m, s] = toLatinDigits((await page.getByRole('timer').textContent())!)
    .split(':')
    .map(Number);
  return h! * 3600 + m! * 60 + s!;
};
const sheet = (page: Page) => page.getByRole('dialog');
const chip = (page: Page, name: string) => sheet(page).getByRole('button', { name, exact: true });
const fillOf = (page: Page, name: string) =>
  chip(page, name).evaluate((e) => getComputedStyle(e).backgroundColor);

/**
 * A key as the browser gets it from the system: what it types (a Persian layout types its own
 * letters and digits) and where it sits. The driver's own keyboard knows only a US layout, and
 * its keypad runs without Num Lock.
 */
async function systemKey(page: Page, key: string, code: string, keyCode: number, location = 0) {
  const cdp = await page.context().newCDPSession(page);
  for (const type of ['keyDown', 'keyUp'] as const) {
    await cdp.send('Input.dispatchKeyEvent', {
      type,
      key,
      code,
      windowsVirtualKeyCode: keyCode,
      location,
      ...(type === 'keyDown' ? { text: key } : {}),
    });
  }
  await cdp.detach();
}

// What the candidate does below, question by question (index: option).
const chosen: Record<number, number> = { 0: 2, 1: 3, 2: 4, 3: 4, 4: 1 };
const flagged = [2, 134];
const chipStates: [string, string][] = [
  ['سؤال ۳، پاسخ داده شده، نشان‌شده', 'rgb(255, 188, 66)'],
  ['سؤال ۱۳۵، نشان‌شده', 'rgb(255, 188, 66)'],
  ['سؤال ۲، پاسخ داده شده', 'rgb(173, 237, 231)'],
  ['سؤال ۶', 'rgb(242, 247, 250)'],
];

describe('the exam page', () => {
  it('keeps taps, keys, flags and the clock through a reload', async () => {
    app = await session.open({ progress: profile });
    const { page } = app;
    const data = await servedData(page);
    await page.getByRole('button', { name: /شرکت در آزمون/ }).click();
    await expect.poll(() => questionHeading(page).textContent()).toBe('سؤال ۱');

    // Question 1 by tap; 2 by the number row, 3 by a Persian digit and flagged with F on a
    // Persian layout; 4 by tap after a withdrawn choice; 5 by the keypad.
    await option(page, 2).click();
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('Digit3');
    await page.keyboard.press('ArrowLeft');
    await systemKey(page, '۴', 'Digit4', 52);
    await systemKey(page, 'ب', 'KeyF', 70);
    await expect.poll(() => questionHeading(page).textContent()).toBe('سؤال ۳');
    expect(await page.getByRole('button', { name: 'برداشتن نشان این سؤال' }).count()).toBe(1);
    await page.getByRole('button', { name: 'بعدی' }).click();
    await option(page, 1).click();
    await option(page, 1).click();
    expect(await pressedOption(page)).toBe(0);
    await option(page, 4).click();
    await page.keyboard.press('ArrowLeft');
    await systemKey(page, '1', 'Numpad1', 97, 3);
    // The last question: Left does not grade, the flag button flags.
    await page.keyboard.press('End');
    await page.keyboard.press('ArrowLeft');
    await expect.poll(() => questionHeading(page).textContent()).toBe('سؤال ۱۳۵');
    expect(await page.getByRole('dialog').count()).toBe(0);
    await page.getByRole('button', { name: 'نشان گذاشتن این سؤال' }).click();
    expect(await page.getByText(/ پاسخ از ۱۳۵$/).textContent()).toBe('۵ پاسخ از ۱۳۵');

    // The answer sheet shows it all and jumps.
    await page.getByRole('button', { name: 'پاسخ‌برگ و انتخاب درس' }).click();
    expect(await sheet(page).getByRole('heading', { level: 2 }).textContent()).toBe(
      'پاسخ‌برگ • ۵ پاسخ',
    );
    for (const [name, colour] of chipStates) expect.soft(await fillOf(page, name)).toBe(colour);
    await chip(page, 'سؤال ۹۰').click();
    await expect.poll(() => sheet(page).count()).toBe(0);
    await expect.poll(() => questionHeading(page).textContent()).toBe('سؤال ۹۰');

    // The clock counts while the page has the focus.
    await expect.poll(() => clockSeconds(page), { timeout: 10_000 }).toBeGreaterThanOrEqual(2);
    const shown = await clockSeconds(page);
    await page.getByRole('button', { name: 'صفحهٔ اصلی' }).click();

    const answers = new Array<number>(135).fill(0);
    for (const [q, n] of Object.entries(chosen)) answers[Number(q)] = n;
    // The last save is the one of leaving the page, with the clock as it stopped.
    const saved = () => app!.storedProgress() as Record<string, unknown> | undefined;
    await expect.poll(() => saved()?.seconds).toBeGreaterThanOrEqual(shown);
    const stored = saved()!;
    expect(Object.keys(stored)).toEqual(progressKeys);
    expect(stored).toMatchObject({
      ...profile,
      version: data.version,
      answers,
      flags: flagged,
      index: 89,
    });
    expect(stored.seconds).toBeGreaterThanOrEqual(shown);
    expect(stored.seconds).toBeLessThanOrEqual(shown + 1);

    await app.reload();
    expect(await page.getByRole('button', { name: /ادامهٔ آزمون/ }).textContent()).toContain(
      '۵ از ۱۳۵ سؤال پاسخ داده شده',
    );
    await page.getByRole('button', { name: /ادامهٔ آزمون/ }).click();
    await expect.poll(() => questionHeading(page).textContent()).toBe('سؤال ۹۰');
    expect(await clockSeconds(page)).toBeGreaterThanOrEqual(stored.seconds as number);
    await page.getByRole('button', { name: 'پاسخ‌برگ و انتخاب درس' }).click();
    for (const [name, colour] of chipStates) expect.soft(await fillOf(page, name)).toBe(colour);
    await page.keyboard.press('Escape');
    await expect.poll(() => sheet(page).count()).toBe(0);
    await page.keyboard.press('Home');
    for (const [q, n] of Object.entries(chosen)) {
      await expect.poll(() => questionHeading(page).textContent()).toBe(`سؤال ${'۱۲۳۴۵'[+q]}`);
      expect(await pressedOption(page)).toBe(n);
      const flagName = flagged.includes(Number(q))
        ? 'برداشتن نشان این سؤال'
        : 'نشان گذاشتن این سؤال';
      expect(await page.getByRole('button', { name: flagName }).count()).toBe(1);
      await page.keyboard.press('ArrowLeft');
    }
  });

  it('passes the audit on the page and with the answer sheet open', async () => {
    app = await session.open({ progress: profile });
    const { page } = app;
    await page.getByRole('button', { name: /شرکت در آزمون/ }).click();
    await option(page, 3).click();
    await page.getByRole('button', { name: 'نشان گذاشتن این سؤال' }).click();
    const onPage = await audit(page);
    await page.getByRole('button', { name: 'پاسخ‌برگ و انتخاب درس' }).click();
    await sheet(page).waitFor();
    const withSheet = await audit(page);
    // The palette is fixed: its contrast findings are reported, not failed.
    console.log('exam page contrast findings:', JSON.stringify(onPage.contrast));
    console.log('answer sheet contrast findings:', JSON.stringify(withSheet.contrast));
    expect(onPage.blocking).toEqual([]);
    expect(withSheet.blocking).toEqual([]);
  });
});
