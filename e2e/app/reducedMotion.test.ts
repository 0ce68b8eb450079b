// Where the system asks for less motion, dialogs and sheets are there at once: nothing animates
// on the way in, and a tap spreads no ripple.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { exam, home, quick } from '../../app/src/texts';
import { appSession, type OpenedApp } from '../support/app';

const session = appSession();
let app: OpenedApp | undefined;

const profile = { introSeen: true, province: 'تهران', quota: 'آزاد' };

/** Right as the dialog appears: the animations running and the dialog's transition time. */
function motionOnOpening(page: Page) {
  return page.waitForFunction(() => {
    const dialog = document.querySelector('[role="dialog"]');
    if (dialog === null) return undefined;
    const moving = [dialog, ...dialog.querySelectorAll('*')]
      .map((element) => getComputedStyle(element).transitionDuration)
      .filter((duration) => duration.split(',').some((d) => parseFloat(d) > 0));
    return { animations: document.getAnimations().length, transitions: moving.length };
  });
}

const openers: [string, (page: Page) => Promise<void>][] = [
  ['the invitation dialog', (page) => page.getByRole('button', { name: home.introduce }).click()],
  [
    'the answer sheet',
    async (page) => {
      await page.getByRole('button', { name: new RegExp(home.takeExam) }).click();
      await page.getByRole('button', { name: exam.answerSheet }).click();
    },
  ],
  [
    'the answer key',
    async (page) => {
      await page.getByRole('button', { name: home.quickTitle }).click();
      await page.getByRole('button', { name: quick.viewKey }).click();
    },
  ],
];

describe('with less motion asked for', () => {
  it.each(openers)('opens %s with nothing moving', async (_case, open) => {
    app = await session.open({ progress: profile });
    const { page } = app;
    await page.emulateMedia({ reducedMotion: 'reduce' });
    await open(page);
    const motion = await motionOnOpening(page);
    expect(await motion.jsonValue()).toEqual({ animations: 0, transitions: 0 });
  });
});
