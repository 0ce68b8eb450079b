// The Windows program's address space under Wine while a crowd of connections holds it at its
// worst: more connections than the server takes at once (64), each idle, each sending a request
// header of 1 MiB in 990 fields, or a Range header of 1 MiB in one-byte ranges. The figure that
// matters is how much of the 2 GB of a 32-bit process is in use at the peak; Wine itself keeps
// most of it before the program runs. Needs `make windows` first.
import { execFile } from 'node:child_process';
import { rmSync } from 'node:fs';
import { connect, type Socket } from 'node:net';
import { join } from 'node:path';
import { promisify } from 'node:util';
import {
  browserRecord,
  copyPrefix,
  endPrefix,
  makeBase,
  startWindowsLauncher,
} from '../e2e/windows/wine';

const run = promisify(execFile);
const MB = 1024 * 1024;
const connections = 80;
const holdSeconds = 12;

interface Space {
  used: number;
  committed: number;
  largestFree: number;
  top: number;
}

type Request = (host: string, prefix: string) => string;

const scenarios: [string, Request][] = [
  ['idle connections', () => ''],
  [
    'a 1 MiB header each, waiting for the progress lock',
    (host, prefix) => {
      let head =
        `POST ${prefix}progress HTTP/1.1\r\nHost: ${host}\r\nOrigin: http://${host}\r\n` +
        'Content-Type: application/json\r\nContent-Length: 16384\r\n';
      const fields = 990;
      const each = Math.floor((MB - head.length - 2) / fields);
      for (let i = 0; i < fields; i++) {
        const name = `X-Fill-${String(i).padStart(4, '0')}: `;
        head += name + 'v'.repeat(each - name.length - 2) + '\r\n';
      }
      return head + '\r\n';
    },
  ],
  [
    'a 1 MiB Range header each',
    (host, prefix) => {
      const head = `GET ${prefix}assets/assets/data.gz HTTP/1.1\r\nHost: ${host}\r\nRange: bytes=0-0`;
      return head + ',0-0'.repeat(Math.floor((MB - head.length - 8) / 4)) + '\r\n\r\n';
    },
  ],
];

async function main() {
  const base = await makeBase();
  const probe = join(base, 'memory-probe.exe');
  await run('i686-w64-mingw32-gcc', [
    '-O2',
    '-municode',
    '-o',
    probe,
    join(import.meta.dirname, 'wine-memory-probe.c'),
  ]);
  console.log(`${connections} connections; address space in use of the 32-bit user space`);
  try {
    for (const [name, request] of scenarios) await measure(base, probe, name, request);
  } finally {
    rmSync(base, { recursive: true, force: true });
  }
}

async function measure(base: string, probe: string, name: string, request: Request) {
  const p = await copyPrefix(base);
  const space = async (): Promise<Space> => {
    const { stdout } = await run('wine', [probe, 'ZarvelRotbeh.exe'], { env: p.env });
    const [committed, , , free, largestFree, top] = stdout.trim().split(' ').map(Number);
    return { used: top - free, committed, largestFree, top };
  };
  try {
    startWindowsLauncher(p);
    const address = new URL((await browserRecord(p)).args[0].replace(/^--app=/, ''));
    await new Promise((ok) => setTimeout(ok, 1000));
    const idle = await space();
    let peak = idle;
    let sampling = true;
    const sampler = (async () => {
      while (sampling) {
        const now = await space();
        if (now.used > peak.used) peak = now;
      }
    })();
    const bytes = request(address.host, address.pathname);
    const sockets: Socket[] = [];
    for (let i = 0; i < connections; i++) {
      const s = connect(Number(address.port), '127.0.0.1');
      s.on('error', () => undefined);
      s.write(bytes);
      sockets.push(s);
    }
    await new Promise((ok) => setTimeout(ok, holdSeconds * 1000));
    sampling = false;
    await sampler;
    for (const s of sockets) s.destroy();
    const answered = await fetch(`${address.href}ping`).then((r) => r.status);
    const f = (n: number) => `${(n / MB).toFixed(0)} MB`;
    console.log(
      `${name}: idle ${f(idle.used)}, peak ${f(peak.used)} of ${f(peak.top)} ` +
        `(the connections ${f(peak.used - idle.used)} of the ${f(idle.top - idle.used)} free; ` +
        `committed ${f(peak.committed)}, largest free block ${f(peak.largestFree)}); ` +
        `ping afterwards ${answered}`,
    );
  } finally {
    await endPrefix(p);
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
