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

/**
 * Gives the page `window.flipFigures()`, which flips the first subject of the sheet that the
 * report shows between all right and all blank (both valid sheets, so every figure on the page
 * changes) through the quick entry's edit, the report redrawing at once, in a microtask.
 */
export const installFigureFlip = (page: Page) =>
  page.evaluate(() => {
    interface Sheet {
      tallies: number[][];
      data: { counts: number[] };
    }
    interface Screen {
      page: string;
      // The sheet and its edit belong to the state's quick entry; a build that keeps them on
      // the state itself is changed the same way, so that builds can be compared.
      quick?: { scoreSheet: Sheet; editField(s: number, c: number, text: string): void };
      scoreSheet?: Sheet;
      editQuickField?(s: number, c: number, text: string): void;
    }
    // The screen provider's props hold the state; walk up from a drawn element to it.
    const main = document.querySelector('main')!;
    const key = Object.keys(main).find((k) => k.startsWith('__reactFiber$'))!;
    type Fiber = { return: Fiber | null; memoizedProps?: { state?: Screen } };
    let fiber: Fiber | null = (main as unknown as Record<string, Fiber>)[key] ?? null;
    while (fiber && !fiber.memoizedProps?.state?.page) fiber = fiber.return;
    const state = fiber!.memoizedProps!.state!;
    if (state.page !== 'report') throw new Error('not on the report page');
    // No named functions in here: the script runner would wrap them in a helper that the
    // page does not have.
    const quick = state.quick;
    const n = (quick ? quick.scoreSheet : state.scoreSheet!).data.counts[0]!;
    // No wrong answers in the first subject, so the correct count alone decides the rest.
    if (quick) quick.editField(0, 1, '0');
    else state.editQuickField!(0, 1, '0');
    Object.assign(window, {
      flipFigures() {
        const sheet = quick ? quick.scoreSheet : state.scoreSheet!;
        const text = String(sheet.tallies[0]![0] === n ? 0 : n);
        // The blank count follows the correct one.
        if (quick) quick.editField(0, 0, text);
        else state.editQuickField!(0, 0, text);
      },
    });
  });
