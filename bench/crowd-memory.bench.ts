// Resident memory of the Linux launcher after crowds of connections, each with one request, while
// one kept-alive connection stays open as a browser's would: how much of a crowd's memory stays
// with the program once the crowd has gone. Needs `make build`. The crowds need as many open files,
// which Node takes up to the hard limit by itself.
//
//   npx tsx bench/crowd-memory.bench.ts [PROGRAM]...
//
// PROGRAM: launcher builds to compare in one run (default: build/linux/zarvel-rotbeh); each round's
// crowd is sent to every launcher in turn. ZARVEL_ROUNDS sets the crowds (default 10),
// ZARVEL_CROWD their size (default 2,000).
import { readFileSync } from 'node:fs';
import { connect, type Socket } from 'node:net';
import { exchange } from '../e2e/abuse/replies';
import { stopFakeBrowsers } from '../e2e/launcher/fake-browser';
import { startLauncher, type RunningLauncher } from '../e2e/support/launcher';
import { launcherLabel, launcherPrograms } from './launchers';
import { median } from './stats';

const rounds = Number(process.env.ZARVEL_ROUNDS ?? 10);
const crowdSize = Number(process.env.ZARVEL_CROWD ?? 2000);
const sleep = (ms: number) => new Promise<void>((ok) => setTimeout(ok, ms));

interface Measured {
  label: string;
  launcher: RunningLauncher;
  kept: Socket;
  start: number;
  after: number[];
}

const residentKb = (l: RunningLauncher) =>
  Number(/VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${l.process.pid}/status`, 'utf8'))![1]);

function requestOf(l: RunningLauncher, fields = ''): string {
  const a = new URL(l.address);
  return `GET ${a.pathname}ping HTTP/1.1\r\nHost: ${a.host}\r\n${fields}\r\n`;
}

async function crowd(l: RunningLauncher): Promise<void> {
  const port = Number(new URL(l.address).port);
  const replies = await Promise.all(
    Array.from({ length: crowdSize }, () =>
      exchange(port, [requestOf(l, 'Connection: close\r\n')], { replies: 1, linger: 0 }),
    ),
  );
  const failed = replies.filter((r) => r.replies[0]?.status !== 204).length;
  if (failed > 0) throw new Error(`${failed} of the crowd were not answered 204`);
}

const measured: Measured[] = [];
try {
  for (const program of launcherPrograms) {
    const launcher = await startLauncher({ program });
    const kept = connect(Number(new URL(launcher.address).port), '127.0.0.1');
    await new Promise((ok) => kept.once('connect', ok));
    kept.write(requestOf(launcher));
    await sleep(200);
    measured.push({
      label: launcherLabel(program),
      launcher,
      kept,
      start: residentKb(launcher),
      after: [],
    });
  }
  for (let round = 0; round < rounds; round++) {
    for (const m of measured) {
      await crowd(m.launcher);
      // Threads that served the crowd end and memory goes back within moments.
      await sleep(1000);
      m.after.push(residentKb(m.launcher));
    }
  }
  console.log(
    `crowds of ${crowdSize} connections, one request each, one kept-alive connection open; ` +
      `resident memory in kB`,
  );
  for (const m of measured) {
    console.log(
      `${m.label || 'launcher'}: at start ${m.start}, after the first crowd ${m.after[0]}, ` +
        `median after a crowd ${median(m.after)}, after the last ${m.after.at(-1)}`,
    );
  }
} finally {
  for (const m of measured) {
    m.kept.destroy();
    await m.launcher.stop();
    stopFakeBrowsers(m.launcher.root);
  }
}
