// A second start beside a running launcher against a first start, in one run: the time from
// the start of the process to the first frame of the page in its window. The page runs in
// headless Chromium; the fake browser the launcher starts hands the page's address over a
// socket, and the page is opened at once. Needs `make build` first.
//
//   npx tsx bench/second-start.bench.ts
import { spawn, type ChildProcess } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Browser } from 'playwright-core';
import { startBrowser } from '../e2e/support/browser';
import { linuxLauncher } from '../e2e/support/launcher';
import { framePage, wallNow } from './firstFramePage';
import { median, ms } from './stats';

const rounds = Number(process.env.ZARVEL_STARTS ?? 15);

// Each address the fake browser is started with, in turn.
const addresses: string[] = [];
let wake: (() => void) | undefined;
const handover = createServer((socket) => {
  let text = '';
  socket.setEncoding('utf8');
  socket.on('data', (d: string) => (text += d));
  socket.on('end', () => {
    addresses.push(text.trim());
    wake?.();
  });
});
await new Promise<void>((ok) => handover.listen(0, '127.0.0.1', ok));
const handoverPort = (handover.address() as { port: number }).port;

async function nextAddress(): Promise<string> {
  while (addresses.length === 0) await new Promise<void>((ok) => (wake = ok));
  return addresses.shift()!;
}

const root = mkdtempSync(join(tmpdir(), 'zarvel-bench-second-'));
const bin = join(root, 'bin');
for (const d of ['bin', 'home', 'local', 'desktop']) mkdirSync(join(root, d));
writeFileSync(
  join(bin, 'microsoft-edge'),
  `#!/bin/bash
for a; do case $a in --app=*) address=\${a#--app=} ;; esac; done
exec 3<>/dev/tcp/127.0.0.1/${handoverPort}
printf '%s\\n' "$address" >&3
`,
);
chmodSync(join(bin, 'microsoft-edge'), 0o755);
const env = {
  PATH: `${bin}:/usr/bin:/bin`,
  HOME: join(root, 'home'),
  LOCALAPPDATA: join(root, 'local'),
  XDG_DESKTOP_DIR: join(root, 'desktop'),
};

interface Start {
  process: ChildProcess;
  exited: Promise<number | null>;
  toFirstFrame: number;
  /** To the browser's start, when the fake browser has handed the address over. */
  toBrowser: number;
}

async function timedStart(browser: Browser): Promise<Start> {
  const { page, framed } = await framePage(browser);
  const started = wallNow();
  const child = spawn(linuxLauncher, [], { env, cwd: root, stdio: 'ignore' });
  const exited = new Promise<number | null>((ok) => child.on('exit', (code) => ok(code)));
  const address = await nextAddress();
  const toBrowser = wallNow() - started;
  await page.goto(address, { waitUntil: 'commit' });
  const frame = await framed;
  await page.context().close();
  return { process: child, exited, toFirstFrame: frame - started, toBrowser };
}

const browser = await startBrowser();
const firsts: number[] = [];
const seconds: number[] = [];
const firstBrowsers: number[] = [];
const secondBrowsers: number[] = [];
try {
  // The first round warms up (and leaves the desktop copy, as a user's earlier start would).
  for (let i = 0; i <= rounds; i++) {
    const first = await timedStart(browser);
    const second = await timedStart(browser);
    if ((await second.exited) !== 0) throw new Error('the second start did not end with 0');
    if (first.process.exitCode !== null) throw new Error('the first launcher ended');
    first.process.kill('SIGKILL');
    await first.exited;
    // As a normal end would leave it: no address file.
    rmSync(join(root, 'local/ZarvelRotbeh/launcher-address.txt'), { force: true });
    if (i === 0) continue;
    firsts.push(first.toFirstFrame);
    seconds.push(second.toFirstFrame);
    firstBrowsers.push(first.toBrowser);
    secondBrowsers.push(second.toBrowser);
  }
  const range = (v: number[]) => `range ${ms(Math.min(...v))} to ${ms(Math.max(...v))}`;
  const first = median(firsts);
  const second = median(seconds);
  console.log(`first start, process start to first frame: median ${ms(first)} (${range(firsts)})`);
  console.log(
    `second start beside it (window on the running launcher): median ${ms(second)} ` +
      `(${range(seconds)})`,
  );
  console.log(`second / first: ${(second / first).toFixed(2)} x, ${rounds} starts of each`);
  console.log(
    `of which process start to the browser's start: first median ${ms(median(firstBrowsers))}, ` +
      `second median ${ms(median(secondBrowsers))}`,
  );
} finally {
  await browser.close();
  handover.close();
  rmSync(root, { recursive: true, force: true });
}
