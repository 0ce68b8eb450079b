// Two real launchers on one progress folder, with the real page in Chromium: the second start's
// window is a window of the first launcher, only the newest window saves, and nothing a window
// shows is ever lost from the file.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { startLauncher, type LauncherOptions, type RunningLauncher } from '../support/launcher';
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
import { stopFakeBrowsers } from '../launcher/fake-browser';

const profile = JSON.stringify({ introSeen: true, province: 'تهران', quota: 'آزاد' });
const progressPath = 'local/ZarvelRotbeh/progress.json';

const launchers: RunningLauncher[] = [];
const windows = testWindows(async () => {
  for (const l of launchers.splice(0)) {
    await l.stop();
    stopFakeBrowsers(l.root);
  }
});

async function start(options: LauncherOptions): Promise<RunningLauncher> {
  const l = await startLauncher(options);
  launchers.push(l);
  return l;
}

/** The window a start's browser was asked to open, at the address its forward page names. */
async function windowOf(l: RunningLauncher): Promise<Page> {
  return (await windows.open(l.address)).page;
}

const storedText = (l: RunningLauncher) => readFileSync(join(l.root, progressPath), 'utf8');
const storedAnswers = (l: RunningLauncher) =>
  (JSON.parse(storedText(l)) as { answers: number[] }).answers.slice(0, 3);
const shownProgress = (page: Page) => page.evaluate(() => readProgress());

describe('a second start with real windows', () => {
  it('saves only from the newest window, and the older one takes back the latest answers', async () => {
    const first = await start({ files: { [progressPath]: profile } });
    const a = await windowOf(first);
    await enterExam(a);
    await expect.poll(() => JSON.parse(storedText(first))).toHaveProperty('index', 0);

    const second = await start({ root: first.root });
    expect(second.address).toBe(first.address);
    expect(await second.exited).toBe(0);
    await quietExamWindow(a);
    const b = await windowOf(second);
    const aSaves = watchSaves(a);
    const bSaves = watchSaves(b);

    // A answers question 1: refused, the file keeps nothing of it, and A says why.
    await option(a, 1).click();
    await notice(a).waitFor();
    expect(await statuses(aSaves)).toEqual([409]);
    expect(storedAnswers(first)).toEqual([0, 0, 0]);
    expect(await a.locator('#error').isVisible()).toBe(false);

    // B answers question 2 and saves it.
    await enterExam(b);
    await b.keyboard.press('ArrowLeft');
    await b.keyboard.press('Digit2');
    await expect.poll(() => storedAnswers(first)).toEqual([0, 2, 0]);

    // A tries question 3 under the notice: nothing is sent.
    await a.keyboard.press('ArrowLeft');
    await a.keyboard.press('ArrowLeft');
    await a.keyboard.press('Digit3');
    await a.waitForTimeout(500);
    expect(aSaves).toHaveLength(1);
    expect(await statuses(bSaves)).toEqual(bSaves.map(() => 204));
    expect(storedText(first)).toBe(await shownProgress(b));
    expect(await questionHeading(b).textContent()).toBe('سؤال ۲');
    expect(await pressedOption(b)).toBe(2);

    // Continuing in A brings B's answers, never A's own.
    await notice(a).getByRole('button', { name: continueText }).click();
    await expect.poll(() => notice(a).count()).toBe(0);
    expect(await shownProgress(a)).toBe(storedText(first));
    await enterExam(a);
    await expect.poll(() => questionHeading(a).textContent()).toBe('سؤال ۲');
    expect(await pressedOption(a)).toBe(2);
    await a.keyboard.press('ArrowRight');
    await expect.poll(() => questionHeading(a).textContent()).toBe('سؤال ۱');
    expect(await pressedOption(a)).toBe(0);

    // With both windows closed, the file holds what the saving window showed last.
    await expect.poll(async () => storedText(first) === (await shownProgress(a))).toBe(true);
    const shown = JSON.parse(await shownProgress(a));
    await windows.closeAll();
    // A is on the exam page: its clock may count on until the window's last save.
    const stored = JSON.parse(storedText(first));
    expect({ ...stored, seconds: 0 }).toEqual({ ...shown, seconds: 0 });
    expect(stored.seconds).toBeGreaterThanOrEqual(shown.seconds);
    expect(storedAnswers(first)).toEqual([0, 2, 0]);
  });

  it('a start in the closing allowance opens on the running launcher, which keeps serving', async () => {
    const first = await start({ files: { [progressPath]: profile } });
    const a = await windowOf(first);
    await enterExam(a);
    await option(a, 3).click();
    await expect.poll(() => storedAnswers(first)).toEqual([3, 0, 0]);
    await windows.closeAll();
    // The closing signal is a beacon sent as the page goes; give it the moment to arrive.
    await new Promise((ok) => setTimeout(ok, 1_000));
    const closed = Date.now();

    const second = await start({ root: first.root });
    expect(second.address).toBe(first.address);
    expect(await second.exited).toBe(0);
    const b = await windowOf(second);
    await enterExam(b);
    await expect.poll(() => questionHeading(b).textContent()).toBe('سؤال ۱');
    expect(await pressedOption(b)).toBe(3);

    // Well past the 25 s the closing signal left, the launcher serves the window and its saves.
    await b.waitForTimeout(Math.max(0, closed + 35_000 - Date.now()));
    expect(first.process.exitCode).toBeNull();
    const saves = watchSaves(b);
    await option(b, 4).click();
    await expect.poll(() => storedAnswers(first)).toEqual([4, 0, 0]);
    // A save may still go out as the answers are looked at: those sent so far, each answered.
    const sent = [...saves];
    expect(await statuses(sent)).toEqual(sent.map(() => 204));
  }, 90_000);
});
