// Two starts of the Windows program in one Wine prefix: the second opens its window on the
// first one's address and ends with status 0; after the first is killed, the next start serves.
import { afterAll, beforeAll, expect, it } from 'vitest';
import { existsSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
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

beforeAll(async () => {
  if (!existsSync(windowsLauncher)) throw new Error(`no Windows program at ${windowsLauncher}`);
  base = await makeBase();
}, 300_000);

afterAll(() => {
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
