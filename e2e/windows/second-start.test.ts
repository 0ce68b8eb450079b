// Two starts of the Windows program in one Wine prefix: the second opens its window on the
// first one's address and ends with status 0; after the first is killed, the next start serves.
// With real windows (Linux Chromium on the address the program serves), only the newest saves.
import { afterAll, beforeAll, expect, it } from 'vitest';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import type { Browser } from 'playwright-core';
import { startBrowser } from '../support/browser';
import {
  continueText,
  enterExam,
  notice,
  openWindow,
  option,
  pressedOption,
  questionHeading,
  statuses,
  watchSaves,
  type AppWindow,
} from '../support/appWindow';
import {
  browserRecord,
  copyPrefix,
  endPrefix,
  localAppData,
  makeBase,
  onDriveC,
  startWindowsLauncher,
  windowsLauncher,
} from './wine';

let base: string;
let browser: Browser | undefined;

beforeAll(async () => {
  if (!existsSync(windowsLauncher)) throw new Error(`no Windows program at ${windowsLauncher}`);
  base = await makeBase();
}, 300_000);

afterAll(async () => {
  await browser?.close();
  if (base) rmSync(base, { recursive: true, force: true });
});

const edgeRecord = 'Program Files (x86)/Microsoft/Edge/Application/msedge.exe.args';

it('a second start opens its window on the running program, which goes on serving', async () => {
  const p = await copyPrefix(base);
  try {
    const first = startWindowsLauncher(p);
    const firstAddress = (await browserRecord(p)).args[0].replace(/^--app=/, '');
    const addressFile = onDriveC(p, `${localAppData}\\ZarvelRotbeh\\launcher-address.txt`);
    expect(readFileSync(addressFile, 'utf8')).toBe(firstAddress);
    rmSync(join(p.driveC, edgeRecord));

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
    rmSync(join(p.driveC, edgeRecord));
    startWindowsLauncher(p);
    const nextAddress = (await browserRecord(p)).args[0].replace(/^--app=/, '');
    expect(nextAddress).not.toBe(firstAddress);
    expect((await fetch(`${nextAddress}ping`)).status).toBe(204);
    expect(readFileSync(addressFile, 'utf8')).toBe(nextAddress);
  } finally {
    await endPrefix(p);
  }
}, 240_000);

it('with real windows, only the newest saves and the older one takes back its answers', async () => {
  const p = await copyPrefix(base);
  const windows: AppWindow[] = [];
  try {
    browser ??= await startBrowser();
    const progress = onDriveC(p, `${localAppData}\\ZarvelRotbeh\\progress.json`);
    mkdirSync(dirname(progress), { recursive: true });
    writeFileSync(progress, JSON.stringify({ introSeen: true, province: 'تهران', quota: 'آزاد' }));
    const answers = () =>
      (JSON.parse(readFileSync(progress, 'utf8')) as { answers: number[] }).answers.slice(0, 3);

    startWindowsLauncher(p);
    const firstAddress = (await browserRecord(p)).args[0].replace(/^--app=/, '');
    windows.push(await openWindow(browser, firstAddress));
    const a = windows[0].page;
    await enterExam(a);
    await expect.poll(() => JSON.parse(readFileSync(progress, 'utf8'))).toHaveProperty('index', 0);
    rmSync(join(p.driveC, edgeRecord));

    const second = startWindowsLauncher(p);
    const exited = new Promise<number | null>((ok) => second.on('exit', (code) => ok(code)));
    const given = (await browserRecord(p)).args[0].replace(/^--app=/, '');
    expect(given).toBe(firstAddress);
    expect(await exited).toBe(0);
    windows.push(await openWindow(browser, given));
    const b = windows[1].page;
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
    for (const w of windows) await w.close();
    await endPrefix(p);
  }
}, 240_000);
