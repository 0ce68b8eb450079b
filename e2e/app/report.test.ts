// The report in the real window: an exam graded from a stored profile, the report, the answer
// key opened from it, and the card saved as a PNG with the size the card has on screen.
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { answerKey, exam, home, pageTitles, report } from '../../app/src/texts';
import { appSession, pageTitle, type OpenedApp } from '../support/app';
import { audit } from '../support/axe';

const profile = { introSeen: true, province: 'تهران', quota: 'آزاد' };
const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

const session = appSession();
let app: OpenedApp | undefined;

const option = (page: Page, n: number) =>
  page
    .getByRole('group')
    .getByRole('button')
    .nth(n - 1);

/** From the home menu: answers the first questions with the given options, then grades. */
async function gradeExam(page: Page, options: number[]) {
  await page.getByRole('button', { name: home.takeExam }).click();
  for (const n of options) {
    await option(page, n).click();
    await page.getByRole('button', { name: exam.next, exact: true }).click();
  }
  await page.getByRole('button', { name: exam.finish }).click();
  await page.getByRole('dialog').getByRole('button', { name: 'تأیید' }).click();
  await expect.poll(() => pageTitle(page)).toBe(pageTitles.report);
}

/** Width and height of a PNG from its IHDR chunk, the first after the signature. */
function pngSize(bytes: Buffer): { width: number; height: number } {
  expect(bytes.subarray(0, 8).equals(PNG_SIGNATURE)).toBe(true);
  expect(bytes.subarray(12, 16).toString('latin1')).toBe('IHDR');
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

/**
 * The mean difference per colour channel (0 to 255) of two PNGs of the same width, at the best
 * of a few vertical offsets: a screenshot of an element can start a pixel or two off.
 */
function meanDifference(page: Page, first: Buffer, second: Buffer): Promise<number> {
  return page.evaluate(
    async ([a, b]) => {
      const images: HTMLImageElement[] = [];
      for (const png of [a, b]) {
        const image = new Image();
        image.src = 'data:image/png;base64,' + png;
        await image.decode();
        images.push(image);
      }
      const width = Math.min(images[0]!.width, images[1]!.width);
      const height = Math.min(images[0]!.height, images[1]!.height);
      const pixels: Uint8ClampedArray[] = [];
      for (const image of images) {
        const canvas = document.createElement('canvas');
        canvas.width = width;
        canvas.height = height;
        const drawing = canvas.getContext('2d')!;
        drawing.drawImage(image, 0, 0);
        pixels.push(drawing.getImageData(0, 0, width, height).data);
      }
      const [p, q] = pixels as [Uint8ClampedArray, Uint8ClampedArray];
      const margin = 3;
      let best = Infinity;
      for (let dy = -margin; dy <= margin; dy++) {
        let sum = 0;
        for (let y = margin; y < height - margin; y++) {
          for (let i = y * width * 4, j = (y + dy) * width * 4, end = i + width * 4; i < end;) {
            sum += Math.abs(p[i++]! - q[j++]!) + Math.abs(p[i++]! - q[j++]!);
            sum += Math.abs(p[i++]! - q[j++]!);
            i++;
            j++;
          }
        }
        best = Math.min(best, sum / ((height - 2 * margin) * width * 3));
      }
      return best;
    },
    [first.toString('base64'), second.toString('base64')],
  );
}

describe('the report', () => {
  it('follows a graded exam, opens the answer key with own answers, and passes the audit', async () => {
    app = await session.open({ progress: profile });
    const { page } = app;
    await gradeExam(page, [1, 2, 3, 4, 1, 2]);
    const main = page.locator('main');
    await expect.poll(() => main.evaluate((m) => m.scrollTop)).toBe(0);
    const card = page.locator('[data-card-key]');
    await expect.poll(() => card.count()).toBe(1);
    expect(await card.textContent()).toContain(report.cardTitle(profile.quota));
    expect(await main.textContent()).not.toMatch(/[0-9٬]/);
    expect(await main.getByRole('table', { name: report.passMarkTitle }).count()).toBe(1);

    const { blocking, contrast } = await audit(page);
    expect(blocking).toEqual([]);
    console.log('report contrast findings:', JSON.stringify(contrast));

    await page.getByRole('button', { name: answerKey.button }).click();
    const sheet = page.getByRole('dialog', { name: answerKey.title });
    await sheet.waitFor();
    // The first question was answered, so its tile tells the own answer.
    await expect.poll(() => sheet.textContent()).toContain('پاسخ شما:');
    await page.keyboard.press('Escape');
    await sheet.waitFor({ state: 'hidden' });
    expect(await pageTitle(page)).toBe(pageTitles.report);
  });

  it('saves the whole card, scrolled out of view, as a PNG 1080 pixels wide', async () => {
    app = await session.open({ progress: profile });
    const { page } = app;
    await gradeExam(page, [2, 2, 1]);
    const main = page.locator('main');
    // The card stands at the top; scrolled to the bottom it is out of view.
    await main.evaluate((m) => (m.scrollTop = m.scrollHeight));
    const save = page.getByRole('button', { name: report.saveImage });
    const measured = await page
      .locator('[data-card-key]')
      .evaluate((card) => card.getBoundingClientRect().toJSON() as DOMRect);
    expect(measured.bottom).toBeLessThan(0);

    const before = Date.now();
    const downloading = page.waitForEvent('download');
    await save.click();
    const download = await downloading;
    const after = Date.now();
    const name = download.suggestedFilename();
    expect(name).toMatch(/^Zarvel-\d+\.png$/);
    const ms = Number(name.slice('Zarvel-'.length, -'.png'.length));
    expect(ms).toBeGreaterThanOrEqual(before);
    expect(ms).toBeLessThanOrEqual(after);

    const bytes = readFileSync((await download.path())!);
    const ratio = 1080 / measured.width;
    expect(pngSize(bytes)).toEqual({ width: 1080, height: Math.ceil(measured.height * ratio) });
    expect(await page.getByRole('alert').count()).toBe(0);
  });

  // The PNG is encoded in a worker, or on the page's thread where the page can start none.
  it.each([
    ['in a worker', false],
    ["on the page's thread", true],
  ])('saves the card as it is drawn, in the page font, encoded %s', async (_, noWorker) => {
    // At this pixel density a screenshot of the 488-wide card is 1080 pixels wide, as the image.
    app = await session.open({
      progress: profile,
      contextOptions: { deviceScaleFactor: 1080 / 488 },
    });
    const { page } = app;
    // The capture starts its worker at the first press.
    if (noWorker) await page.evaluate(() => Reflect.deleteProperty(window, 'Worker'));
    await gradeExam(page, [4, 4]);
    const card = page.locator('[data-card-key]');
    expect(await card.evaluate((e) => e.getBoundingClientRect().width)).toBe(488);
    const onScreen = await card.screenshot({ scale: 'device', animations: 'disabled' });
    const downloading = page.waitForEvent('download');
    await page.getByRole('button', { name: report.saveImage }).click();
    const saved = readFileSync((await (await downloading).path())!);
    // About 1.5 when the two agree; a card drawn in a fallback font differs by 7 or more.
    expect(await meanDifference(page, onScreen, saved)).toBeLessThan(3.5);
  });

  // Each changes the card's look while the page itself stays as it is.
  it.each([
    ['a high-contrast theme', { forcedColors: 'active' }, { forcedColors: 'none' }],
    ['more contrast', { contrast: 'more' }, { contrast: 'no-preference' }],
  ] as const)(
    'saves the card as it looks at each press, %s turned on and off',
    async (_, on, off) => {
      app = await session.open({ progress: profile });
      const { page } = app;
      await gradeExam(page, [1, 2]);
      const save = page.getByRole('button', { name: report.saveImage });
      const saved = async () => {
        const downloading = page.waitForEvent('download');
        await save.click();
        return readFileSync((await (await downloading).path())!);
      };
      const first = await saved();
      expect((await saved()).equals(first)).toBe(true);
      await page.emulateMedia(on);
      expect((await saved()).equals(first)).toBe(false);
      await page.emulateMedia(off);
      expect((await saved()).equals(first)).toBe(true);
    },
  );

  it('gives one download per press, also for two presses in quick succession', async () => {
    app = await session.open({ progress: profile });
    const { page } = app;
    await gradeExam(page, [3]);
    const names: string[] = [];
    page.on('download', (download) => names.push(download.suggestedFilename()));
    const save = page.getByRole('button', { name: report.saveImage });
    await save.click();
    await page.waitForTimeout(5);
    await save.click();
    await expect.poll(() => names.length, { timeout: 10_000 }).toBe(2);
    for (const name of names) expect(name).toMatch(/^Zarvel-\d+\.png$/);
  });
});
