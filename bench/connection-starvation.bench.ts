// A newcomer beside clients that hold the launcher's connections: how long a page boot (a fresh
// Chromium page to its first frame), a ping and a save take on new connections, on an idle
// launcher and under several kinds of pressure, all in one run. Resident memory while each kind
// of pressure holds the launcher, and after it, against before it (Linux). Needs `make build`,
// and `make windows` for the Wine rows.
//
//   npx tsx bench/connection-starvation.bench.ts [linux|wine|linux=PROGRAM|wine=EXE]...
//
// Default: linux and wine. `linux=PROGRAM` and `wine=EXE` run another build (an older one, say)
// in the same run. The Linux launcher starts under the soft limit of open files a desktop
// session gives (1024), whatever this process has; the crowds need as many descriptors here,
// which Node takes up to the hard limit by itself (`ulimit -Hn`, 20000 will do).
// ZARVEL_SAMPLES sets the samples of each figure (default 20); ZARVEL_PRESSURES=TEXT runs only the
// pressures whose name holds TEXT (and the idle row).
import { existsSync, readFileSync, rmSync } from 'node:fs';
import { connect, type Socket } from 'node:net';
import { resolve } from 'node:path';
import type { Browser } from 'playwright-core';
import { firstFrameEvent } from '../app/src/ui/boot/firstFrame';
import { startBrowser } from '../e2e/support/browser';
import { startLauncher } from '../e2e/support/launcher';
import {
  browserRecord,
  copyPrefix,
  endPrefix,
  makeBase,
  startWindowsLauncher,
  windowsLauncher,
} from '../e2e/windows/wine';
import { median, ms } from './stats';

const samples = Number(process.env.ZARVEL_SAMPLES ?? 20);
const probeMark = 'zarvel-bench-first-frame';
const sleep = (ms: number) => new Promise<void>((ok) => setTimeout(ok, ms));

interface Target {
  address: URL;
  // The launcher's soft limit of open files, as it serves.
  openFiles?: () => string;
  residentKb?: () => number;
  stop: () => Promise<void>;
}

const requestHead = (a: URL, method: string, name: string, fields = '') =>
  `${method} ${a.pathname}${name} HTTP/1.1\r\nHost: ${a.host}\r\n${fields}\r\n`;
const saveHead = (a: URL, length: number) =>
  requestHead(
    a,
    'POST',
    'progress',
    `Origin: ${a.origin}\r\nContent-Type: application/json\r\nContent-Length: ${length}\r\n`,
  );

// Sends `bytes` on a new connection and resolves at the first status line, or at the end.
function firstReply(port: number, bytes: string, timeout = 60_000): Promise<number> {
  return new Promise((ok) => {
    const s = connect(port, '127.0.0.1');
    let got = '';
    const done = (status: number) => {
      clearTimeout(timer);
      s.destroy();
      ok(status);
    };
    const timer = setTimeout(() => done(0), timeout);
    s.on('connect', () => s.write(bytes));
    s.on('data', (d) => {
      got += d.toString('latin1');
      if (got.includes('\r\n\r\n')) done(Number(got.slice(9, 12)));
    });
    s.on('error', () => done(0));
    s.on('close', () => done(0));
  });
}

// A client that keeps `count` connections busy its own way until stopped, opening a new one
// whenever one ends.
interface Pressure {
  name: string;
  count?: number;
  hold?: (a: URL, s: Socket) => void;
}
const silent = () => undefined;
const allPressures: Pressure[] = [
  { name: 'idle launcher' },
  { name: '200 silent connections', count: 200, hold: silent },
  { name: '1,500 renewed silent connections', count: 1500, hold: silent },
  { name: '3,000 renewed silent connections', count: 3000, hold: silent },
  { name: '8,000 renewed silent connections', count: 8000, hold: silent },
  {
    name: '64 clients repeating a request the gate refuses',
    count: 64,
    hold: (a, s) => {
      const refused = `GET / HTTP/1.1\r\nHost: localhost:${a.port}\r\n\r\n`;
      s.on('connect', () => s.write(refused));
      s.on('data', () => s.write(refused));
    },
  },
  {
    name: '64 saves trickling their bodies',
    count: 64,
    hold: (a, s) => {
      s.on('connect', () => s.write(saveHead(a, 16384)));
      const trickle = setInterval(() => s.write(' '), 500);
      s.on('close', () => clearInterval(trickle));
    },
  },
];
const only = process.env.ZARVEL_PRESSURES;
const pressures = allPressures.filter((p) => !p.hold || !only || p.name.includes(only));

function apply(a: URL, p: Pressure): () => void {
  let going = true;
  const open = new Set<Socket>();
  const one = () => {
    if (!going) return;
    const s = connect(Number(a.port), '127.0.0.1');
    open.add(s);
    s.on('error', () => undefined);
    s.on('close', () => {
      open.delete(s);
      setTimeout(one, 10);
    });
    p.hold!(a, s);
  };
  if (p.hold) for (let i = 0; i < p.count!; i++) one();
  return () => {
    going = false;
    for (const s of open) s.destroy();
  };
}

async function boot(browser: Browser, address: URL): Promise<number> {
  const context = await browser.newContext({ viewport: { width: 980, height: 850 } });
  try {
    // The page's close signal, sent as the context closes, would pull the launcher's end to 25 s
    // ahead: a crowd that holds up the pings after it would end the launcher mid-row.
    await context.route(`${address.href}close`, (route) => route.abort());
    const page = await context.newPage();
    await page.addInitScript(
      ([event, mark]) => addEventListener(event!, () => console.log(mark)),
      [firstFrameEvent, probeMark],
    );
    const started = performance.now();
    const shown = page.waitForEvent('console', {
      predicate: (m) => m.text() === probeMark,
      timeout: 60_000,
    });
    shown.catch(() => undefined); // awaited below, unless the navigation fails first
    await page.goto(address.href, { waitUntil: 'commit', timeout: 60_000 });
    await shown;
    return performance.now() - started;
  } catch {
    return Infinity;
  } finally {
    await context.close();
  }
}

// The time to the expected status; any other outcome is noted in `missed` (0: no answer).
async function timed(
  run: () => Promise<number>,
  expected: number,
  missed: number[],
): Promise<number> {
  const started = performance.now();
  const status = await run();
  if (status === expected) return performance.now() - started;
  missed.push(status);
  return Infinity;
}

const tally = (statuses: number[]) =>
  [...new Set(statuses)].map((s) => `${statuses.filter((t) => t === s).length}×${s || 'none'}`);

// A page's close signal, sent as its context closes, pulls the launcher's end to 25 s ahead; when
// the crowd holds that signal up until after the next ping, a slow round would outlive the
// launcher. So a ping goes out every few seconds throughout, as an open page's would.
function keepAlive(a: URL): () => void {
  let pending = false;
  const timer = setInterval(() => {
    if (pending) return;
    pending = true;
    void firstReply(Number(a.port), requestHead(a, 'GET', 'ping')).finally(() => (pending = false));
  }, 5000);
  return () => clearInterval(timer);
}

async function measure(side: string, target: Target, browser: Browser) {
  const a = target.address;
  // Before the first load: what the rows' RSS, after loads and crowds, is to be read against.
  const fresh = target.residentKb ? `, RSS at start ${target.residentKb()} kB` : '';
  const files = (target.openFiles ? `, open files ${target.openFiles()}` : '') + fresh;
  console.log(
    `\n${side}: median of ${samples} on new connections${files}; done: the boots, pings and ` +
      'saves that succeeded (∞: half or more did not: no answer within 60 s, or not 204)',
  );
  console.log(
    `${'pressure'.padEnd(50)} ${'boot'.padStart(9)} ${'ping'.padStart(9)} ${'save'.padStart(9)}` +
      ` ${'done'.padStart(11)}` +
      (target.residentKb ? ` ${'RSS held'.padStart(10)} ${'after-before'.padStart(13)}` : ''),
  );
  const kept = keepAlive(a);
  try {
    await rounds(target, browser);
  } finally {
    kept();
  }
}

async function rounds(target: Target, browser: Browser) {
  const a = target.address;
  const port = Number(a.port);
  // What the first loads allocate for good (the browser's connections, the allocator's pools)
  // is not the pressure's.
  for (let i = 0; i < 3; i++) {
    await boot(browser, a);
    await firstReply(port, saveHead(a, 2) + '{}');
  }
  for (const p of pressures.filter((p) => p.hold)) {
    const release = apply(a, p);
    await boot(browser, a);
    release();
  }
  for (const p of pressures) {
    await sleep(1000);
    const before = target.residentKb?.();
    let held = before ?? 0;
    const sampler = setInterval(() => (held = Math.max(held, target.residentKb?.() ?? 0)), 200);
    const release = apply(a, p);
    await sleep(1000);
    const boots: number[] = [];
    const pings: number[] = [];
    const saves: number[] = [];
    const missed: number[] = [];
    for (let i = 0; i < samples; i++) {
      boots.push(await boot(browser, a));
      pings.push(await timed(() => firstReply(port, requestHead(a, 'GET', 'ping')), 204, missed));
      saves.push(await timed(() => firstReply(port, saveHead(a, 2) + '{}'), 204, missed));
    }
    clearInterval(sampler);
    release();
    let memory = '';
    if (target.residentKb && before !== undefined) {
      let after = target.residentKb();
      for (let i = 0; i < 50 && after > before + 2048; i++) {
        await sleep(100);
        after = target.residentKb();
      }
      memory = ` ${`${held} kB`.padStart(10)} ${`${after - before} kB`.padStart(13)}`;
    }
    const f = (v: number[]) => (median(v) === Infinity ? '∞' : ms(median(v))).padStart(9);
    const done = [boots, pings, saves].map((v) => v.filter(Number.isFinite).length).join('/');
    const notes = missed.length ? `  pings and saves missed: ${tally(missed).join(', ')}` : '';
    console.log(
      `${p.name.padEnd(50)} ${f(boots)} ${f(pings)} ${f(saves)} ${done.padStart(11)}${memory}${notes}`,
    );
  }
}

async function linux(program?: string): Promise<Target> {
  const l = await startLauncher({ program, openFiles: '1024' });
  const pid = l.process.pid;
  return {
    address: new URL(l.address),
    openFiles: () =>
      /Max open files\s+(\d+)/.exec(readFileSync(`/proc/${pid}/limits`, 'utf8'))![1]!,
    residentKb: () =>
      Number(/VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))![1]),
    stop: () => l.stop(),
  };
}

async function wine(exe: string): Promise<Target> {
  const base = await makeBase();
  const p = await copyPrefix(base);
  startWindowsLauncher(p, exe);
  const address = new URL((await browserRecord(p)).args[0]!.replace(/^--app=/, ''));
  return {
    address,
    stop: async () => {
      await endPrefix(p);
      rmSync(base, { recursive: true, force: true });
    },
  };
}

async function main() {
  const sides = process.argv.slice(2).length ? process.argv.slice(2) : ['linux', 'wine'];
  const browser = await startBrowser();
  try {
    for (const side of sides) {
      const isWine = side === 'wine' || side.startsWith('wine=');
      const exe = resolve(side.startsWith('wine=') ? side.slice('wine='.length) : windowsLauncher);
      if (isWine && !existsSync(exe)) {
        console.log(`\n${side}: no Windows program at ${exe}; skipped`);
        continue;
      }
      const program = side.startsWith('linux=') ? resolve(side.slice('linux='.length)) : undefined;
      const target = isWine ? await wine(exe) : await linux(program);
      try {
        await measure(side, target, browser);
      } finally {
        await target.stop();
      }
    }
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
