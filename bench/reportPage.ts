// Brings a page with a stored profile to the report of a graded exam.
import type { Page } from 'playwright-core';
import { exam, home, pageTitles } from '../app/src/texts';

export const storedProfile = { introSeen: true, province: 'تهران', quota: 'آزاد' };

/** Answers the first questions (options 1 to 4 in turn), grades the exam and waits for the report. */
export async function gradeToReport(page: Page, answered: number): Promise<void> {
  await page.getByRole('button', { name: home.takeExam }).click();
  for (let q = 0; q < answered; q++) {
    await page
      .getByRole('group')
      .getByRole('button')
      .nth(q % 4)
      .click();
    if (q < answered - 1) await page.getByRole('button', { name: exam.next, exact: true }).click();
  }
  await page.getByRole('button', { name: exam.finish }).click();
  await page.getByRole('dialog').getByRole('button', { name: 'تأیید' }).click();
  await page.waitForFunction(
    (title) => document.querySelector('header h1')?.textContent === title,
    pageTitles.report,
  );
}
