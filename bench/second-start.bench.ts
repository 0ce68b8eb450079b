// A second start beside a running launcher against a first start, in one run: the time from
// the start of the process to the first frame of the page in its window. The page runs in
// headless Chromium; the fake browser the launcher starts hands what it was started on over a
// socket, and the page it comes to is opened at once. Needs `make build` first. With
// ZARVEL_BASE_LAUNCHER naming an earlier build, the two take turns and are compared.
//
//   npx tsx bench/second-start.bench.ts
import { spawn } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startBrowser } from '../e2e/support/browser';
import { linuxLauncher, pageAddressOf } from '../e2e/support/launcher';
import { wallNow } from './firstFramePage';
import { runSecondStarts, timedStart } from './secondStartRounds';

const rounds = Number(process.env.ZARVEL_STARTS ?? 15);

// Each address the fake browser is started with, in turn.
const addresses: string[] = [];
let wake: (() => void) | undefined;
const handover = createServer((socket) => {
  let text = '';
  socket.setEncoding('utf8');
  socket.on('data', (d: string) => (text += d));
  socket.on('end', () => {
    addresses.push(pageAddressOf(text.trim()));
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

const browser = await startBrowser();
try {
  const build = (name: string, program: string) => ({
    name,
    start: () =>
      timedStart(
        browser,
        () => spawn(program, [], { env, cwd: root, stdio: 'ignore' }),
        async () => ({ address: await nextAddress(), at: wallNow() }),
      ),
  });
  const base = process.env.ZARVEL_BASE_LAUNCHER;
  await runSecondStarts({
    rounds,
    program: 'launcher',
    builds: [build('current', linuxLauncher), ...(base ? [build('base', base)] : [])],
    forgetAddress: () =>
      rmSync(join(root, 'local/ZarvelRotbeh/launcher-address.txt'), { force: true }),
  });
} finally {
  await browser.close();
  handover.close();
  rmSync(root, { recursive: true, force: true });
}
