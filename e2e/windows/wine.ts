// Wine for the Windows launcher's tests: one fresh prefix per run, a copy of it per test, and
// a fake browser of our own at one of the browser candidate paths.
import { execFile, spawn, type ChildProcess } from 'node:child_process';
import {
  existsSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  unlinkSync,
  lstatSync,
  statSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { promisify } from 'node:util';
import { repoRoot } from '../support/launcher';

const run = promisify(execFile);

export const windowsLauncher =
  process.env.ZARVEL_WINDOWS_EXE ?? join(repoRoot, 'build/windows-x86/ZarvelRotbeh.exe');

/** Where the launcher's progress file goes in every test prefix (set in the registry). */
export const localAppData = 'C:\\zarvel-local';
/** The first browser candidate: Edge in the 32-bit program folder. */
export const edgeX86 = 'Program Files (x86)/Microsoft/Edge/Application/msedge.exe';
/** Where a 64-bit Chrome installs, which a 32-bit process does not see as ProgramFiles. */
export const chrome64 = 'Program Files/Google/Chrome/Application/chrome.exe';

export interface WinePrefix {
  root: string;
  prefix: string;
  driveC: string;
  desktop: string;
  /** The fake browser's path below drive C. */
  browser: string;
  env: NodeJS.ProcessEnv;
}

function wineEnv(prefix: string, home: string): NodeJS.ProcessEnv {
  const env: NodeJS.ProcessEnv = {
    ...process.env,
    WINEPREFIX: prefix,
    WINEDEBUG: '-all',
    WINEDLLOVERRIDES: 'mscoree,mshtml=',
    HOME: home,
  };
  // No display: message boxes return at once instead of waiting for a click.
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  return env;
}

/** Makes the run's base prefix and the fake browser; returns the folder holding both. */
export async function makeBase(): Promise<string> {
  if (!existsSync(windowsLauncher)) throw new Error(`no Windows program at ${windowsLauncher}`);
  const base = mkdtempSync(join(tmpdir(), 'zarvel-wine-'));
  const home = join(base, 'home');
  mkdirSync(home);
  const env = wineEnv(join(base, 'prefix'), home);
  await run('wineboot', ['-i'], { env, timeout: 240_000 });
  await run('wineserver', ['-w'], { env, timeout: 60_000 });
  await run(
    'i686-w64-mingw32-gcc',
    [
      '-O2',
      '-municode',
      '-mwindows',
      '-o',
      join(base, 'msedge.exe'),
      join(import.meta.dirname, 'fake-browser.c'),
    ],
    { timeout: 60_000 },
  );
  return base;
}

/**
 * A copy of the base prefix with its own desktop folder and local application data folder, and
 * the fake browser at `browser` (a path below drive C) as the only browser.
 */
export async function copyPrefix(base: string, browser = edgeX86): Promise<WinePrefix> {
  const root = mkdtempSync(join(tmpdir(), 'zarvel-wine-test-'));
  const prefix = join(root, 'prefix');
  const home = join(root, 'home');
  mkdirSync(home);
  await run('cp', ['-a', join(base, 'prefix'), prefix]);
  const driveC = join(prefix, 'drive_c');
  const user = readdirSync(join(driveC, 'users')).find((u) => u !== 'Public')!;
  // Wine links the desktop to the Linux home; each test gets a real folder of its own.
  const desktop = join(driveC, 'users', user, 'Desktop');
  if (lstatSync(desktop).isSymbolicLink()) unlinkSync(desktop);
  mkdirSync(desktop, { recursive: true });
  mkdirSync(dirname(join(driveC, browser)), { recursive: true });
  await run('cp', [join(base, 'msedge.exe'), join(driveC, browser)]);
  const env = wineEnv(prefix, home);
  // Wine takes LOCALAPPDATA from the shell folders, not from the Linux environment.
  await run(
    'wine',
    [
      'reg',
      'add',
      'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders',
      '/v',
      'Local AppData',
      '/t',
      'REG_EXPAND_SZ',
      '/d',
      localAppData,
      '/f',
    ],
    { env, timeout: 60_000 },
  );
  await run('wineserver', ['-w'], { env, timeout: 60_000 });
  return { root, prefix, driveC, desktop, browser, env };
}

/** The Linux path of a C: path of the prefix. */
export function onDriveC(p: WinePrefix, windowsPath: string): string {
  return join(p.driveC, windowsPath.replace(/^C:\\/i, '').replaceAll('\\', '/'));
}

export interface BrowserRecord {
  /** Kinds of the standard input, output and error handles the browser got. */
  handles: string[];
  args: string[];
  /** Wall-clock time the record was written: the browser's start. */
  written: number;
}

/** Waits for the fake browser's record of its start, looking every `poll` milliseconds. */
export async function browserRecord(p: WinePrefix, poll = 50): Promise<BrowserRecord> {
  const file = join(p.driveC, p.browser + '.args');
  const end = Date.now() + 60_000;
  while (!existsSync(file)) {
    if (Date.now() > end) throw new Error('the fake browser was never started');
    await new Promise((ok) => setTimeout(ok, poll));
  }
  const written = statSync(file).mtimeMs;
  const lines = readFileSync(file, 'utf8').replace(/\n$/, '').split('\n');
  return { handles: lines.slice(0, 3), args: lines.slice(3), written };
}

/** The address the fake browser was asked to open as an app window. */
export const appAddress = (record: BrowserRecord) => record.args[0].replace(/^--app=/, '');

/** Removes the fake browser's record, so that the next start's can be waited for. */
export function forgetBrowserRecord(p: WinePrefix): void {
  rmSync(join(p.driveC, p.browser + '.args'), { force: true });
}

export function startWindowsLauncher(p: WinePrefix, exe = windowsLauncher): ChildProcess {
  return spawn('wine', [exe], { env: p.env, cwd: p.root, stdio: 'ignore' });
}

/** Ends every Wine process of the prefix, then removes it. */
export async function endPrefix(p: WinePrefix): Promise<void> {
  await run('wineserver', ['-w'], { env: p.env, timeout: 3_000 }).catch(() => undefined);
  await run('wineserver', ['-k'], { env: p.env, timeout: 30_000 }).catch(() => undefined);
  rmSync(p.root, { recursive: true, force: true });
}
