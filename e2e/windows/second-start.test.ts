// Two starts of the Windows program in one Wine prefix: the second opens its window on the
// first one's address and ends with status 0; after the first is killed, the next start serves.
// With real windows (Linux Chromium on the address the program serves), only the newest saves.
import { expect, it } from 'vitest';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname } from 'node:path';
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
import { startDisplay } from '../support/display';
import { testWindows } from '../support/testWindows';
import {
  appAddress,
  browserRecord,
  copyPrefix,
  endPrefix,
  forgetBrowserRecord,
  localAppData,
  onDriveC,
  startWindowsLauncher,
} from './wine';
import { wineBase } from './wineBase';

const base = wineBase();
const windows = testWindows();

it('a second start opens its window on the running program, which goes on serving', async () => {
  const p = await copyPrefix(base());
  try {
    const first = startWindowsLauncher(p);
    const firstAddress = appAddress(await browserRecord(p));
    const addressFile = onDriveC(p, `${localAppData}\\ZarvelRotbeh\\launcher-address.txt`);
    expect(readFileSync(addressFile, 'utf8').split('\n')[0]).toBe(firstAddress);
    forgetBrowserRecord(p);

    const second = startWindowsLauncher(p);
    const exited = new Promise<number | null>((ok) => second.on('exit', (code) => ok(code)));
    expect((await browserRecord(p)).args).toEqual([
      `--app=${firstAddress}`,
      '--window-size=980,850',
    ]);
    expect(await exited).toBe(0);
    expect((await fetch(`${firstAddress}ping`)).status).toBe(204);

    // Killed, it leaves its address behind; the next start takes over and serves.
    first.kill('SIGKILL');
    await new Promise((ok) => first.on('exit', ok));
    forgetBrowserRecord(p);
    startWindowsLauncher(p);
    const nextAddress = appAddress(await browserRecord(p));
    expect(nextAddress).not.toBe(firstAddress);
    expect((await fetch(`${nextAddress}ping`)).status).toBe(204);
    expect(readFileSync(addressFile, 'utf8').split('\n')[0]).toBe(nextAddress);
  } finally {
    await endPrefix(p);
  }
}, 240_000);

// With a display, the desktop-copy failure box stays open until dismissed; the launcher already
// serves and has published its address, and a second start gets its window on it meanwhile.
it('a launcher whose desktop-copy failure box is open answers a second start', async () => {
  const shown = await startDisplay();
  const p = await copyPrefix(base());
  try {
    const onDisplay = { ...p, env: { ...p.env, DISPLAY: shown.name } };
    // A file where the desktop folder should be: the copy fails.
    rmSync(p.desktop, { recursive: true });
    writeFileSync(p.desktop, '');
    const addressFile = onDriveC(p, `${localAppData}\\ZarvelRotbeh\\launcher-address.txt`);
    const boxes = () =>
      execFileSync('xwininfo', ['-display', shown.name, '-root', '-tree'], { encoding: 'utf8' })
        .split('\n')
        .filter((line) => line.includes('"رتبه یاب زارول"')).length;
    const first = startWindowsLauncher(onDisplay);
    await expect.poll(() => existsSync(addressFile), { timeout: 60_000 }).toBe(true);
    await expect.poll(boxes, { timeout: 30_000 }).toBeGreaterThan(0);
    const firstAddress = readFileSync(addressFile, 'utf8').split(/\r?\n/)[0]!;
    expect(existsSync(onDriveC(p, p.browser + '.args'))).toBe(false);

    const second = startWindowsLauncher(onDisplay);
    const exited = new Promise<number | null>((ok) => second.on('exit', (code) => ok(code)));
    expect(appAddress(await browserRecord(p))).toBe(firstAddress);
    expect(await exited).toBe(0);
    expect(boxes()).toBeGreaterThan(0);
    shown.screenshot('wine-copy-failure-box.png');
    expect(first.exitCode).toBeNull();
    expect((await fetch(`${firstAddress}ping`)).status).toBe(204);
  } finally {
    await endPrefix(p);
    shown.end();
  }
}, 240_000);

it('with real windows, only the newest saves and the older one takes back its answers', async () => {
  const p = await copyPrefix(base());
  try {
    const progress = onDriveC(p, `${localAppData}\\ZarvelRotbeh\\progress.json`);
    mkdirSync(dirname(progress), { recursive: true });
    writeFileSync(progress, JSON.stringify({ introSeen: true, province: 'تهران', quota: 'آزاد' }));
    const answers = () =>
      (JSON.parse(readFileSync(progress, 'utf8')) as { answers: number[] }).answers.slice(0, 3);

    startWindowsLauncher(p);
    const firstAddress = appAddress(await browserRecord(p));
    const a = (await windows.open(firstAddress)).page;
    await enterExam(a);
    await expect.poll(() => JSON.parse(readFileSync(progress, 'utf8'))).toHaveProperty('index', 0);
    forgetBrowserRecord(p);

    const second = startWindowsLauncher(p);
    const exited = new Promise<number | null>((ok) => second.on('exit', (code) => ok(code)));
    const given = appAddress(await browserRecord(p));
    expect(given).toBe(firstAddress);
    expect(await exited).toBe(0);
    await quietExamWindow(a);
    const b = (await windows.open(given)).page;
    const aSaves = watchSaves(a);

    await option(a, 1).click();
    await notice(a).waitFor();
    expect(await statuses(aSaves)).toEqual([409]);
    await enterExam(b);
    await b.keyboard.press('ArrowLeft');
    await b.keyboard.press('Digit2');
    await expect.poll(answers).toEqual([0, 2, 0]);
    await a.keyboard.press('Digit3');
    await a.waitForTimeout(500);
    expect(aSaves).toHaveLength(1);
    expect(readFileSync(progress, 'utf8')).toBe(await b.evaluate(() => readProgress()));
    if (process.env.ZARVEL_SHOTS) {
      await a.screenshot({ path: `${process.env.ZARVEL_SHOTS}/wine-superseded.png` });
    }

    await notice(a).getByRole('button', { name: continueText }).click();
    await expect.poll(() => notice(a).count()).toBe(0);
    expect(await a.evaluate(() => readProgress())).toBe(readFileSync(progress, 'utf8'));
    await enterExam(a);
    await expect.poll(() => questionHeading(a).textContent()).toBe('سؤال ۲');
    expect(await pressedOption(a)).toBe(2);
  } finally {
    await windows.closeAll();
    await endPrefix(p);
  }
}, 240_000);
