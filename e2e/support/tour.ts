// A walk through every page, dialog and sheet of the screen, from a first run, for checks that
// look at each place as it is drawn (audits, screenshots).
import type { Page } from 'playwright-core';
import {
  answerKey,
  confirmYes,
  exam,
  home,
  intro,
  links,
  pageTitles,
  profile,
  provinceSearch,
  quick,
  report,
  welcome,
} from '../../app/src/texts';

export interface Place {
  name: string;
  /** From the place before, to this one. */
  reach(page: Page): Promise<void>;
}

const button = (page: Page, name: string | RegExp) =>
  page.getByRole('button', { name, exact: typeof name === 'string' });

/** Waits for the page of that title. */
async function title(page: Page, expected: string) {
  await page.waitForFunction(
    (text) => document.querySelector('header h1')?.textContent === text,
    expected,
  );
}

/** Waits until nothing moves: a dialog or sheet fully in, or fully gone. */
export async function settled(page: Page): Promise<void> {
  await page.waitForFunction(() =>
    document.getAnimations().every((animation) => animation.playState !== 'running'),
  );
}

const dialog = (page: Page) => page.getByRole('dialog');

async function closeDialog(page: Page) {
  await page.goBack();
  await dialog(page).waitFor({ state: 'detached' });
}

/** Presses the button and waits for the dialog it opens. */
async function openDialog(page: Page, name: string | RegExp) {
  await button(page, name).click();
  await dialog(page).waitFor();
}

/** Presses the button and waits for the page of that title. */
async function go(page: Page, name: string | RegExp, expected: string) {
  await button(page, name).click();
  await title(page, expected);
}

/** The places in the order the walk reaches them; the first is where a first run opens. */
export const tour: Place[] = [
  { name: 'intro', reach: (page) => title(page, pageTitles.intro) },
  {
    name: 'welcome',
    reach: async (page) => {
      await button(page, intro.confirm).click();
      await page.getByText(welcome.title).waitFor();
    },
  },
  { name: 'profile', reach: (page) => go(page, welcome.later, pageTitles.profile) },
  {
    name: 'profile with a province and a quota chosen',
    reach: async (page) => {
      await page.getByRole('combobox', { name: provinceSearch }).focus();
      await page.keyboard.type('تهران');
      await page.getByRole('listbox').getByRole('option').first().click();
      await page.getByRole('button', { pressed: false }).filter({ hasText: 'آزاد' }).click();
      await button(page, profile.enter).waitFor({ state: 'attached' });
    },
  },
  { name: 'home', reach: (page) => go(page, profile.enter, pageTitles.home) },
  {
    name: 'the invitation copied',
    reach: async (page) => {
      await page.evaluate(() => (navigator.clipboard.writeText = () => Promise.resolve()));
      await button(page, home.introduce).click();
      await page.getByRole('dialog', { name: links.copiedText }).waitFor();
    },
  },
  {
    name: 'the invitation for copying by hand',
    reach: async (page) => {
      await closeDialog(page);
      await page.evaluate(
        () =>
          (navigator.clipboard.writeText = () =>
            Promise.reject(new DOMException('refused', 'NotAllowedError'))),
      );
      await button(page, home.introduce).click();
      await page.getByRole('dialog', { name: links.manualCopyTitle }).waitFor();
    },
  },
  {
    name: 'exam',
    reach: async (page) => {
      await closeDialog(page);
      await go(page, new RegExp(home.takeExam), pageTitles.exam);
    },
  },
  {
    name: 'exam with an option chosen and the question flagged',
    reach: async (page) => {
      await page.getByRole('group').getByRole('button').first().click();
      await button(page, exam.flag).click();
      await button(page, exam.unflag).waitFor();
    },
  },
  { name: 'the answer sheet', reach: (page) => openDialog(page, exam.answerSheet) },
  {
    name: 'the grading question',
    reach: async (page) => {
      await closeDialog(page);
      await openDialog(page, exam.finish);
    },
  },
  {
    name: 'report',
    reach: async (page) => {
      await dialog(page).getByRole('button', { name: confirmYes }).click();
      await title(page, pageTitles.report);
    },
  },
  { name: 'the answer key', reach: (page) => openDialog(page, answerKey.button) },
  {
    name: 'regions',
    reach: async (page) => {
      await closeDialog(page);
      await go(page, report.compareProvinces, pageTitles.regions);
    },
  },
  {
    name: 'quick entry with counts that do not add up',
    reach: async (page) => {
      await page.goBack();
      await title(page, pageTitles.report);
      await go(page, new RegExp(report.quickEntry), pageTitles.quick);
      await page.getByRole('textbox').first().fill('۹۹');
      await page.getByText(quick.fixCounts).waitFor();
    },
  },
  {
    name: 'the reset question',
    reach: async (page) => {
      await page.goBack();
      await title(page, pageTitles.home);
      await openDialog(page, home.restart);
    },
  },
];
