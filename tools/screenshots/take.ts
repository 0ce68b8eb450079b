// The README's pictures of what a candidate sees, the home page and the report card: the real
// page through the real Linux launcher, in Debian's Chromium at the app window's size. Needs
// `make build` first; `make screenshots` runs it.
//
//   npx tsx tools/screenshots/take.ts [FOLDER]    (default: docs)
import { mkdirSync } from 'node:fs';
import type { Page } from 'playwright-core';
import { answerKeys, type ExamData } from '../../app/src/model';
import { confirmYes, exam, home, homeLabel, pageTitles } from '../../app/src/texts';
import { openApp, pageTitle, servedData } from '../../e2e/support/app';
import { startBrowser } from '../../e2e/support/browser';
import { kib, takeShot } from './shot';

const folder = process.argv[2] ?? 'docs';
const profile = { introSeen: true, province: 'تهران', quota: 'آزاد' };

/** The option typed for each question (0: left blank): most right, a third wrong, a few blank. */
function chosenOption(data: ExamData, q: number): number {
  if (q % 9 === 8) return 0;
  const right = answerKeys(data.bank[q])[0];
  return q % 3 === 1 ? (right % 4) + 1 : right;
}

/** Answers every question by keyboard, as a candidate may: the option's digit, then Left. */
async function answerExam(page: Page, data: ExamData): Promise<number> {
  let answered = 0;
  for (let q = 0; q < data.bank.length; q++) {
    const option = chosenOption(data, q);
    if (option !== 0) {
      await page.keyboard.press(`Digit${option}`);
      answered++;
    }
    await page.keyboard.press('ArrowLeft');
  }
  await page.getByText(exam.answeredOf135(answered), { exact: true }).waitFor();
  return answered;
}

async function waitForTitle(page: Page, title: string) {
  await page.waitForFunction(
    (expected) => document.querySelector('header h1')?.textContent === expected,
    title,
  );
}

mkdirSync(folder, { recursive: true });
const browser = await startBrowser();
const app = await openApp(browser, { progress: profile });
try {
  const { page } = app;
  const data = await servedData(page);
  await page.getByRole('button', { name: new RegExp(`^${home.takeExam}`) }).click();
  await waitForTitle(page, pageTitles.exam);
  const answered = await answerExam(page, data);
  await page.getByRole('button', { name: homeLabel }).click();
  await waitForTitle(page, pageTitles.home);
  const files = [await takeShot(page, folder, 'home')];

  await page.getByRole('button', { name: new RegExp(`^${home.continueExam}`) }).click();
  await waitForTitle(page, pageTitles.exam);
  await page.getByRole('button', { name: exam.finish }).click();
  await page.getByRole('dialog').getByRole('button', { name: confirmYes }).click();
  await waitForTitle(page, pageTitles.report);
  files.push(await takeShot(page, folder, 'report'));

  for (const [file, taken, reduced] of files) {
    console.log(`${file}: ${kib(reduced)} (${kib(taken)} as taken)`);
  }
  console.log(`${answered} of ${data.bank.length} questions answered; ${await pageTitle(page)}`);
} finally {
  await app.close();
  await browser.close();
}
