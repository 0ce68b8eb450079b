// The back guard under dialogs confirmed into a page change, in a tab and in an app window: the
// page below keeps exactly one history entry of ours, whatever the timing of the dialog's close.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { backLabel, confirmYes, exam, home, pageTitles, report } from '../../app/src/texts';
import { appSession, pageTitle, type OpenedApp } from '../support/app';
import { backRequests } from '../support/backRequests';

const session = appSession();
let app: OpenedApp | undefined;

const profile = { introSeen: true, province: 'تهران', quota: 'آزاد' };
const rounds = 3;

const guardOnTop = (page: Page) =>
  page.waitForFunction(() => (history.state as { zarvelBackGuard?: boolean })?.zarvelBackGuard);
const historyLength = (page: Page) => page.evaluate(() => history.length);

async function confirm(page: Page) {
  await page.getByRole('dialog').getByRole('button', { name: confirmYes }).click();
}

async function answerFirst(page: Page) {
  await page.getByRole('group').getByRole('button').first().click();
}

async function openExam(page: Page) {
  await page
    .getByRole('button', { name: new RegExp(`${home.takeExam}|${home.continueExam}`) })
    .click();
  await expect.poll(() => pageTitle(page)).toBe(pageTitles.exam);
}

async function grade(page: Page) {
  await page.getByRole('button', { name: exam.finish }).click();
  await confirm(page);
  await expect.poll(() => pageTitle(page)).toBe(pageTitles.report);
}

/** Presses the button, confirms its question and answers the first question of the new exam. */
async function restartExam(page: Page, name: string) {
  await page.getByRole('button', { name }).click();
  await confirm(page);
  await expect.poll(() => pageTitle(page)).toBe(pageTitles.exam);
  await answerFirst(page);
}

interface Road {
  /** From home, whatever the road needs before its first round. */
  prepare(page: Page): Promise<void>;
  /** One round: from where the road stands, through its confirmed dialog, to a guarded page. */
  confirmInto(page: Page): Promise<void>;
  /** Where the round's back request must lead. */
  backTo: string;
  /** From there, back to where the next round starts. */
  next(page: Page): Promise<void>;
}

const roads: [string, Road][] = [
  [
    'the home reset, into the exam',
    {
      prepare: async (page) => {
        await openExam(page);
        await answerFirst(page);
        await page.getByRole('button', { name: backLabel }).click();
      },
      confirmInto: (page) => restartExam(page, home.restart),
      backTo: pageTitles.home,
      next: async () => {},
    },
  ],
  [
    'the grading, into the report',
    {
      prepare: openExam,
      confirmInto: async (page) => {
        await answerFirst(page);
        await grade(page);
      },
      backTo: pageTitles.home,
      next: openExam,
    },
  ],
  [
    'the retake, into the exam',
    {
      prepare: async (page) => {
        await openExam(page);
        await answerFirst(page);
        await grade(page);
      },
      confirmInto: (page) => restartExam(page, report.retake),
      backTo: pageTitles.home,
      next: async (page) => {
        await openExam(page);
        await grade(page);
      },
    },
  ],
];

const windows: [string, boolean][] = [
  ['a tab', false],
  ['an app window', true],
];

describe.each(windows)('in %s', (_window, appWindow) => {
  it.each(roads)(
    'keeps one guard entry after %s, and every back request leads home',
    async (_road, road) => {
      app = await session.open({ progress: profile, appWindow });
      const { page } = app;
      const start = await historyLength(page);
      await road.prepare(page);
      for (let round = 0; round < rounds; round++) {
        const [kind, back] = backRequests[round % backRequests.length]!;
        await road.confirmInto(page);
        await guardOnTop(page);
        expect(await historyLength(page)).toBeLessThanOrEqual(start + 1);
        await back(page);
        await expect
          .poll(() => pageTitle(page), { message: `round ${round + 1}, ${kind}` })
          .toBe(road.backTo);
        await expect.poll(() => page.evaluate(() => history.state)).toBeNull();
        expect(await historyLength(page)).toBeLessThanOrEqual(start + 1);
        await road.next(page);
      }
    },
  );
});
