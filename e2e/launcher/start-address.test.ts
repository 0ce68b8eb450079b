// What the browser is started on: on Linux any local user can read a process's command line, so
// the browser gets a forward page in the progress folder, which only its user can read, never
// the start address. Checked as another user would try it, with the xdg-open fallback, and with
// Debian's Chromium in a real window, which must stay a chromeless app window after the forward.
import { execFileSync, spawn, spawnSync, type ChildProcess } from 'node:child_process';
import { chmodSync, existsSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, type Browser } from 'playwright-core';
import { afterAll, afterEach, expect, it } from 'vitest';
import { waitForScreen } from '../support/app';
import { startDisplay, type Display } from '../support/display';
import { pageAddressOf, startLauncher, type RunningLauncher } from '../support/launcher';
import { stopFakeBrowsers } from './fake-browser';

const started: RunningLauncher[] = [];
const cleanups: (() => void | Promise<void>)[] = [];
afterEach(async () => {
  for (const l of started.splice(0)) {
    await l.stop();
    stopFakeBrowsers(l.root);
  }
  // Every one runs, whatever an earlier one threw: a display or a browser left would outlive
  // the run.
  const failures: unknown[] = [];
  for (const c of cleanups.splice(0).reverse()) {
    try {
      await c();
    } catch (e) {
      failures.push(e);
    }
  }
  if (failures.length > 0) throw failures[0];
});

const isRoot = process.getuid?.() === 0;
const otherUser = `zarvel-e2e-${process.pid}`;
if (!isRoot) console.warn('start-address: not root, so no second local user can be made: skipped');
afterAll(() => {
  if (isRoot) spawnSync('userdel', [otherUser]);
});

/** The HTTP status the other user gets for a GET of `address` ('000': no answer). */
const statusForOtherUser = (address: string) =>
  asOtherUser('curl', '-s', '-o', '/dev/null', '-w', '%{http_code}', address).out;

/** Runs a command as the other user; its status and standard output. */
function asOtherUser(command: string, ...args: string[]): { status: number | null; out: string } {
  const r = spawnSync('runuser', ['-u', otherUser, '--', command, ...args], { encoding: 'utf8' });
  return { status: r.status, out: r.stdout };
}

it.skipIf(!isRoot)(
  "another local user who reads the browser's command line cannot reach the page",
  async () => {
    execFileSync('useradd', ['--no-create-home', '--shell', '/usr/sbin/nologin', otherUser]);
    const l = await startLauncher();
    started.push(l);
    // Only the launcher's own folder and files keep the other user out.
    chmodSync(l.root, 0o755);
    chmodSync(l.localAppData, 0o755);
    const folder = join(l.localAppData, 'ZarvelRotbeh');
    expect(statSync(folder).mode & 0o777).toBe(0o700);
    for (const file of ['launcher-window.html', 'launcher-address.txt', 'progress.json']) {
      if (existsSync(join(folder, file)))
        expect(statSync(join(folder, file)).mode & 0o777).toBe(0o600);
    }

    // Every browser start address on the machine, as the other user reads them.
    const listed = asOtherUser('sh', '-c', `cat /proc/[0-9]*/cmdline 2>/dev/null | tr '\\0' '\\n'`);
    // Only this launcher's windows: other programs on the machine (other tests' launchers among
    // them) may hold windows of their own.
    const port = new URL(l.address).port;
    const windows = listed.out
      .split('\n')
      .filter((a) => a.startsWith('--app='))
      .map((a) => a.slice('--app='.length))
      .filter((w) => w.startsWith(`file://${l.localAppData}/`) || w.includes(`127.0.0.1:${port}/`));
    expect(windows).toContain(l.window);
    // Checked as a flag: the listing holds every process's command line, not for a report.
    expect(listed.out.includes(l.prefix.slice(1, -1))).toBe(false);
    for (const window of windows) {
      if (window.startsWith('file:')) {
        expect(asOtherUser('cat', fileURLToPath(window)).status).not.toBe(0);
      } else {
        expect(statusForOtherUser(`${window}progress`)).not.toBe('200');
      }
    }
    expect(asOtherUser('cat', join(folder, 'launcher-address.txt')).status).not.toBe(0);
    // The port is no secret (/proc/net/tcp), the page is.
    const atPort = `http://127.0.0.1:${new URL(l.address).port}`;
    expect(statusForOtherUser(`${atPort}/progress`)).toBe('404');
    expect((await fetch(`${l.address}progress`)).status).toBe(200);
  },
);

it('with no browser on PATH, the system handler opens the forward page', async () => {
  const l = await startLauncher({ browserName: 'xdg-open', onlyFakeBrowser: true });
  started.push(l);
  expect(l.browserArgs).toEqual([l.window]);
  expect(l.window).toBe(`file://${join(l.localAppData, 'ZarvelRotbeh', 'launcher-window.html')}`);
  expect(pageAddressOf(l.window)).toBe(l.address);
  expect((await fetch(l.address)).status).toBe(200);
});

it('with a data folder named relative to the working folder, the forward page opens by its full path', async () => {
  const l = await startLauncher({ env: { LOCALAPPDATA: 'data' } });
  started.push(l);
  expect(l.window).toBe(`file://${join(l.root, 'data/ZarvelRotbeh/launcher-window.html')}`);
  expect((await fetch(`${l.address}progress`)).status).toBe(200);
});

/** A display of Xvfb's own, ended with the test. */
async function display(): Promise<Display> {
  const shown = await startDisplay();
  cleanups.push(shown.end);
  return shown;
}

/** Debian's Chromium with a profile of its own and its DevTools port, as root needs it. */
const chromiumFlags = (profile: string) =>
  `--user-data-dir="${profile}" --remote-debugging-port=0 --no-first-run --disable-gpu ` +
  `--disable-sync --disable-background-networking --disable-component-update ` +
  (isRoot ? '--no-sandbox --test-type ' : '');

/** The Chromium that writes its DevTools port into `profile`, connected over it. */
async function devTools(profile: string): Promise<Browser> {
  const portFile = join(profile, 'DevToolsActivePort');
  // The file may be seen before its port is written into it.
  const written = () =>
    existsSync(portFile) ? readFileSync(portFile, 'utf8').split('\n')[0]! : '';
  await expect.poll(() => /^\d+$/.test(written()), { timeout: 30_000 }).toBe(true);
  const port = written();
  const browser = await chromium.connectOverCDP(`http://127.0.0.1:${port}`);
  cleanups.push(async () => {
    // Gone already when its last window closed.
    await browser
      .newBrowserCDPSession()
      .then((s) => s.send('Browser.close'))
      .catch(() => undefined);
  });
  return browser;
}

/** The app window's page once it shows the screen, and how much of the window is not page. */
async function windowOn(browser: Browser, address: string) {
  // A loaded machine may take long to draw a first window; the pages seen say where it stands.
  const urls = () =>
    browser
      .contexts()
      .flatMap((c) => c.pages())
      .map((p) => p.url());
  await expect
    .poll(() => urls().some((url) => url.startsWith(address)), { timeout: 60_000 })
    .toBe(true)
    .catch((e: unknown) => {
      throw new Error(`no page at ${address}; seen: ${urls().join(', ')}`, { cause: e });
    });
  const page = browser
    .contexts()
    .flatMap((c) => c.pages())
    .find((p) => p.url().startsWith(address))!;
  await waitForScreen(page);
  const frame = await page.evaluate(() => ({
    height: outerHeight - innerHeight,
    width: outerWidth - innerWidth,
  }));
  return { page, frame };
}

it('in a real Chromium window the forward leaves a chromeless app window', async () => {
  const shown = await display();
  const l = await startLauncher({
    browserName: 'chromium',
    browserBody: `exec /usr/bin/chromium ${chromiumFlags('$0.profile')}"$@"`,
    env: { DISPLAY: shown.name },
  });
  started.push(l);
  const launched = await windowOn(
    await devTools(join(l.root, 'bin', 'chromium.profile')),
    l.address,
  );
  shown.screenshot('app-window-forwarded.png');

  // The same window opened on the address itself, as the Windows launcher opens it.
  const direct: ChildProcess = spawn(
    'sh',
    [
      '-c',
      `exec /usr/bin/chromium ${chromiumFlags(join(l.root, 'direct'))}"$@"`,
      'chromium',
      `--app=${l.address}`,
      '--window-size=980,850',
    ],
    { env: { ...process.env, DISPLAY: shown.name }, stdio: 'ignore' },
  );
  cleanups.push(() => void direct.kill());
  const opened = await windowOn(await devTools(join(l.root, 'direct')), l.address);
  shown.screenshot('app-window-direct.png');
  expect(launched.frame).toEqual(opened.frame);
  expect(launched.frame.height).toBeLessThan(40);
}, 240_000);
