// The shell's fixed save-failure line covers the window's bottom and gives its height in the
// document's `--save-banner-height`: while it shows, the page ends above it, so the focused
// control is never under it. A notice never covers the focused control either.
import { describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { exam, home, profile, quick, report } from '../../app/src/texts';
import { appSession } from '../support/app';
import { settled } from '../support/tour';

const session = appSession();
const chosen = { introSeen: true, province: 'تهران', quota: 'آزاد' };
const lineHeight = 50;

/** The line as the shell shows it: fixed at the bottom, its height in the document's property. */
function showSavedLine(page: Page) {
  return page.evaluate((px) => {
    const line = document.createElement('div');
    line.id = 'test-save-line';
    line.style.cssText = `position:fixed;inset:auto 0 0 0;height:${px}px;z-index:10000;background:#fff`;
    document.body.append(line);
    document.documentElement.style.setProperty('--save-banner-height', `${px}px`);
  }, lineHeight);
}

/** Whether the element's box is whole above the line and inside the window (to a subpixel). */
async function clearOfLine(page: Page, element: Locator): Promise<boolean> {
  const box = (await element.boundingBox())!;
  const height = page.viewportSize()!.height;
  return box.y >= -0.5 && box.y + box.height <= height - lineHeight + 0.5;
}

async function toReport(page: Page) {
  await page.getByRole('button', { name: new RegExp(home.takeExam) }).click();
  await page.getByRole('button', { name: exam.finish }).click();
  await page.getByRole('dialog').getByRole('button', { name: 'تأیید' }).click();
  await page.getByRole('button', { name: report.compareProvinces }).waitFor();
}

/** Presses Tab until the named control has the focus. */
async function tabTo(page: Page, control: Locator) {
  for (let i = 0; i < 60; i++) {
    await page.keyboard.press('Tab');
    if (await control.evaluate((e) => e === document.activeElement)) return;
  }
  throw new Error('not reached by Tab');
}

describe('while the save-failure line shows', () => {
  it.each([
    [
      "the report's last button",
      980,
      850,
      toReport,
      (page: Page) => page.getByRole('button', { name: report.invite }),
    ],
    [
      "the quick entry's pinned button",
      980,
      850,
      (page: Page) => page.getByRole('button', { name: /ورود سریع نتایج/ }).click(),
      (page: Page) => page.getByRole('button', { name: quick.viewReport }),
    ],
    [
      'the way into the program at 200 %',
      640,
      360,
      async (page: Page) => {
        await page.getByRole('button', { name: /تهران/ }).click();
        await page.getByRole('button', { name: profile.enter }).waitFor();
      },
      (page: Page) => page.getByRole('button', { name: profile.enter }),
    ],
  ])('scrolls %s clear of it when Tab reaches it', async (_case, width, height, reach, control) => {
    const app = await session.open({
      progress: chosen,
      contextOptions: { viewport: { width, height } },
    });
    const { page } = app;
    await reach(page);
    await showSavedLine(page);
    await tabTo(page, control(page));
    expect(await clearOfLine(page, control(page))).toBe(true);
  });

  it('brings the focused control back into sight when the line appears under it', async () => {
    const app = await session.open({ progress: chosen });
    const { page } = app;
    await toReport(page);
    const last = page.getByRole('button', { name: report.invite });
    await tabTo(page, last);
    await showSavedLine(page);
    await expect.poll(() => clearOfLine(page, last)).toBe(true);
  });

  it('opens dialogs and sheets above it', async () => {
    const app = await session.open({
      progress: chosen,
      contextOptions: { viewport: { width: 640, height: 360 } },
    });
    const { page } = app;
    await page.getByRole('button', { name: new RegExp(home.takeExam) }).click();
    await showSavedLine(page);
    await page.getByRole('button', { name: exam.answerSheet }).click();
    await settled(page);
    expect(await clearOfLine(page, page.locator('.MuiDrawer-paper'))).toBe(true);
    await page.goBack();
    await page.getByRole('dialog').waitFor({ state: 'detached' });
    await page.getByRole('button', { name: exam.finish }).click();
    await settled(page);
    expect(await clearOfLine(page, page.locator('.MuiDialog-paper'))).toBe(true);
  });
});

describe('a notice', () => {
  it.each([
    ['that shows over the focused last button of the report', 'before'],
    ['shown when the focus moves onto the last button under it', 'after'],
  ])('rises above the focused control, %s', async (_case, focusWhen) => {
    const app = await session.open({ progress: chosen });
    const { page } = app;
    await toReport(page);
    const last = page.getByRole('button', { name: report.invite });
    await page.evaluate(() => {
      (window as unknown as { downloadCard: () => void }).downloadCard = () => {
        throw new Error('refused');
      };
    });
    // The notice closes after 4 s: a loaded machine tabs through the report slower than that, so
    // the focus comes from the control just before the last one.
    if (focusWhen === 'before') await tabTo(page, last);
    else await tabTo(page, page.getByRole('button', { name: report.quickEntry }));
    // A press that leaves the focus where it is: the card cannot be saved, a notice says so.
    await page
      .getByRole('button', { name: report.saveImage })
      .evaluate((b) => (b as HTMLElement).click());
    const notice = page.locator('.MuiSnackbar-root');
    await notice.waitFor();
    if (focusWhen === 'after') await page.keyboard.press('Tab');
    const overlaps = async () => {
      const [a, b] = [(await notice.boundingBox())!, (await last.boundingBox())!];
      return (
        a.y < b.y + b.height && b.y < a.y + a.height && a.x < b.x + b.width && b.x < a.x + a.width
      );
    };
    await expect.poll(overlaps).toBe(false);
    expect(await last.evaluate((e) => e === document.activeElement)).toBe(true);
  });
});
