// Two windows on one launcher: only the newer one saves, the older one says so and can take the
// saving back, showing what the other window saved.
import { describe, expect, it } from 'vitest';
import { openApp, type OpenedApp } from '../support/app';
import {
  continueText,
  enterExam,
  notice,
  option,
  pressedOption,
  quietExamWindow,
  questionHeading,
  statuses,
  watchSaves,
} from '../support/appWindow';
import { testWindows } from '../support/testWindows';

const profile = { introSeen: true, province: 'تهران', quota: 'آزاد' };
const shots = process.env.ZARVEL_SHOTS;

let app: OpenedApp | undefined;
const windows = testWindows(async () => {
  await app?.close();
  app = undefined;
});

/** Another window on the same launcher's start address. */
const secondWindow = async (address: string) => (await windows.open(address)).page;

const answersOf = (app: OpenedApp) => (app.storedProgress() as { answers: number[] }).answers;
/** Answers 1 to 3 of the stored progress. */
const firstThree = (app: OpenedApp) => answersOf(app).slice(0, 3);

describe('a second window on one launcher', () => {
  it('saves only from the newest window; the older one takes the saving back', async () => {
    app = await openApp(await windows.browser(), { progress: profile });
    const a = app.page;
    await a.getByRole('button', { name: /شرکت در آزمون/ }).click();
    await expect.poll(() => app!.storedProgress()).toHaveProperty('index', 0);
    await quietExamWindow(a);
    const b = await secondWindow(app.launcher.address);
    const aSaves = watchSaves(a);
    const bSaves = watchSaves(b);

    // A answers question 1: refused, and A is covered by the notice.
    await option(a, 1).click();
    await notice(a).waitFor();
    expect(await statuses(aSaves)).toEqual([409]);
    expect(await a.locator('#error').isVisible()).toBe(false);
    expect(
      await notice(a)
        .getByRole('button', { name: continueText })
        .evaluate((button) => button === document.activeElement),
    ).toBe(true);

    // B answers question 2 and saves it.
    await enterExam(b);
    await b.keyboard.press('ArrowLeft');
    await b.keyboard.press('Digit2');
    await expect.poll(() => firstThree(app!)).toEqual([0, 2, 0]);

    // A tries question 3 under the notice: nothing moves, nothing is sent.
    await a.keyboard.press('ArrowLeft');
    await a.keyboard.press('ArrowLeft');
    await a.keyboard.press('Digit3');
    await a.keyboard.press('Escape');
    await a.goBack();
    await a.waitForTimeout(500);
    expect(await notice(a).isVisible()).toBe(true);
    expect(aSaves).toHaveLength(1);
    expect(await statuses(bSaves)).toEqual(bSaves.map(() => 204));
    expect(firstThree(app)).toEqual([0, 2, 0]);
    if (shots) await a.screenshot({ path: `${shots}/superseded-exam.png` });

    // Continuing here: A shows exactly what the file holds, on the page a start would show.
    const held = JSON.stringify(app.storedProgress());
    await notice(a).getByRole('button', { name: continueText }).click();
    await expect.poll(() => notice(a).count()).toBe(0);
    expect(await a.evaluate(() => readProgress())).toBe(held);
    await a.getByRole('button', { name: /ادامهٔ آزمون/ }).click();
    await expect.poll(() => questionHeading(a).textContent()).toBe('سؤال ۲');
    expect(await pressedOption(a)).toBe(2);
    await a.keyboard.press('ArrowRight');
    await expect.poll(() => questionHeading(a).textContent()).toBe('سؤال ۱');
    expect(await pressedOption(a)).toBe(0);

    // A saves again: its answer to question 3 reaches the file.
    await a.keyboard.press('ArrowLeft');
    await a.keyboard.press('ArrowLeft');
    await a.keyboard.press('Digit3');
    await expect.poll(() => firstThree(app!)).toEqual([0, 2, 3]);
    expect(await a.locator('#error').isVisible()).toBe(false);

    // B learns it at its next ping, and its answers from then on stay in B; a save that
    // reaches the launcher anyway is refused.
    await notice(b).waitFor({ timeout: 30_000 });
    const bCount = bSaves.length;
    await b.keyboard.press('Digit4');
    await b.waitForTimeout(500);
    expect(bSaves).toHaveLength(bCount);
    await b.evaluate(() => saveProgress('{"from":"b"}'));
    await expect.poll(() => bSaves.length).toBe(bCount + 1);
    expect((await statuses(bSaves)).at(-1)).toBe(409);
    expect(firstThree(app)).toEqual([0, 2, 3]);
    expect(await b.locator('#error').isVisible()).toBe(false);
  });

  it('lets a reloaded window save, with no notice', async () => {
    app = await openApp(await windows.browser(), { progress: profile });
    const { page } = app;
    await page.getByRole('button', { name: /شرکت در آزمون/ }).click();
    await option(page, 1).click();
    await expect.poll(() => firstThree(app!)).toEqual([1, 0, 0]);
    await app.reload();
    const saves = watchSaves(page);
    await page.getByRole('button', { name: /ادامهٔ آزمون/ }).click();
    await option(page, 2).click();
    await expect.poll(() => firstThree(app!)).toEqual([2, 0, 0]);
    // A save may still go out as the answers are looked at: those sent so far, each answered.
    const sent = [...saves];
    expect(await statuses(sent)).toEqual(sent.map(() => 204));
    expect(await notice(page).count()).toBe(0);
  });
});
