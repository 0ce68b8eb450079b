// In the system's forced colours (Windows' high-contrast themes) fills are dropped: the chosen
// option, the chosen quota, answered and flagged chips and the highlighted table row still differ
// from the plain ones by the system's colours or their edges.
import { describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { exam, home, report } from '../../app/src/texts';
import { appSession, type OpenedApp } from '../support/app';

const session = appSession();
let app: OpenedApp | undefined;

const profile = { introSeen: true, province: 'تهران', quota: 'آزاد' };

/** What is drawn of an element in forced colours: its fill, text colour and edge. */
const drawn = (element: Locator) =>
  element.evaluate((e) => {
    const style = getComputedStyle(e);
    return [
      style.backgroundColor,
      style.color,
      style.borderTopStyle,
      style.borderTopWidth,
      style.borderTopColor,
    ].join(' ');
  });

const options = (page: Page) => page.getByRole('group').getByRole('button');

async function openExam(page: Page) {
  await page.getByRole('button', { name: new RegExp(home.takeExam) }).click();
  await options(page).first().waitFor();
}

async function answerSheet(page: Page) {
  await openExam(page);
  await options(page).first().click();
  await page.getByRole('button', { name: exam.next, exact: true }).click();
  await page.getByRole('button', { name: exam.flag }).click();
  await page.getByRole('button', { name: exam.answerSheet }).click();
  await page.getByRole('dialog').waitFor();
}

const chip = (page: Page, name: string) =>
  page.getByRole('dialog').getByRole('button', { name, exact: true });

const cases: [string, (page: Page) => Promise<void>, (page: Page) => Locator[]][] = [
  [
    'the chosen option',
    async (page) => {
      await openExam(page);
      await options(page).first().click();
    },
    (page) => [options(page).nth(0), options(page).nth(1)],
  ],
  [
    'the answered and the flagged chip',
    answerSheet,
    (page) => [
      chip(page, exam.chip(1, true, false)),
      chip(page, exam.chip(2, false, true)),
      chip(page, exam.chip(3, false, false)),
    ],
  ],
  [
    'the chosen quota',
    (page) => page.getByRole('button', { name: /تهران/ }).click(),
    (page) => [
      page.getByRole('button', { pressed: true }),
      page.getByRole('button', { pressed: false }).first(),
    ],
  ],
  [
    "the report's highlighted row",
    async (page) => {
      await openExam(page);
      await page.getByRole('button', { name: exam.finish }).click();
      await page.getByRole('dialog').getByRole('button', { name: 'تأیید' }).click();
      await page.getByRole('button', { name: report.compareProvinces }).waitFor();
    },
    (page) => {
      const table = page.getByRole('table').first();
      return [table.locator('[aria-current="true"]').first(), table.getByRole('row').nth(1)];
    },
  ],
];

describe('in forced colours', () => {
  it.each(cases)('draws %s apart from the plain ones', async (_case, reach, elements) => {
    app = await session.open({ progress: profile });
    const { page } = app;
    await page.emulateMedia({ forcedColors: 'active' });
    await reach(page);
    const looks = await Promise.all(elements(page).map(drawn));
    expect(new Set(looks).size, looks.join(' | ')).toBe(looks.length);
  });

  it("writes the chosen option's texts in the highlight's text colour, as the option itself", async () => {
    app = await session.open({ progress: profile });
    const { page } = app;
    await page.emulateMedia({ forcedColors: 'active' });
    await openExam(page);
    await options(page).first().click();
    const [own, texts] = await options(page)
      .first()
      .evaluate((option) => [
        getComputedStyle(option).color,
        [...option.querySelectorAll('span, p')].map((text) => getComputedStyle(text).color),
      ]);
    expect(texts.length).toBeGreaterThan(1);
    expect(texts).toEqual(texts.map(() => own));
  });
});
