// The real binary with too little address space for what it is sent: 120 progress saves with a
// 1 MiB header each. The allocations that fail end their own connections only; the server goes
// on answering, the progress lock is free, and the closing signal still ends the launcher.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { connect, type Socket } from 'node:net';
import { expect, it } from 'vitest';
import { startLauncher } from '../support/launcher';
import { stopFakeBrowsers } from './fake-browser';
import { portOf, sleep } from './wire';

// Less than the server lets requests waiting to be read take (64 MiB), so it does run short.
const headroomBytes = 40 * 1024 * 1024;

function saveWithLargeHeader(url: URL): string {
  let head =
    `POST ${url.pathname}progress HTTP/1.1\r\nHost: ${url.host}\r\nOrigin: ${url.origin}\r\n` +
    'Content-Type: application/json\r\nContent-Length: 16384\r\n';
  for (let i = 0; i < 990; i++)
    head += `X-Fill-${String(i).padStart(4, '0')}: ${'v'.repeat(1040)}\r\n`;
  return head + '\r\n';
}

it('keeps serving when its memory runs out, and still ends on the closing signal', async () => {
  const launcher = await startLauncher();
  try {
    const pid = launcher.process.pid!;
    const vmKb = Number(/VmSize:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))![1]);
    execFileSync('prlimit', [`--pid=${pid}`, `--as=${vmKb * 1024 + headroomBytes}`]);

    const url = new URL(launcher.address);
    const request = saveWithLargeHeader(url);
    const sockets: Socket[] = [];
    for (let i = 0; i < 120; i++) {
      const s = connect({ host: '127.0.0.1', port: portOf(launcher.address) });
      s.on('error', () => {});
      s.write(request);
      sockets.push(s);
    }
    await sleep(3000);
    const peakKb = Number(/VmPeak:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))![1]);
    expect(peakKb * 1024).toBeGreaterThan(vmKb * 1024 + headroomBytes / 2); // it did run short
    for (const s of sockets) s.destroy();

    // Until the server has seen those connections go, a new one may still find no memory and be
    // closed in its turn: serving goes on once they have gone.
    const ping = () =>
      fetch(`${launcher.address}ping`).then(
        (r) => r.status,
        () => 'closed',
      );
    await expect.poll(ping, { timeout: 30_000 }).toBe(204);
    const saved = await fetch(`${launcher.address}progress`, {
      method: 'POST',
      headers: { Origin: launcher.origin, 'Content-Type': 'application/json' },
      body: '{"index":7}',
    });
    expect(saved.status).toBe(204);
    expect(await (await fetch(`${launcher.address}progress`)).text()).toBe('{"index":7}');

    expect((await fetch(`${launcher.address}close`, { method: 'POST' })).status).toBe(204);
    expect(await launcher.exited).toBe(0);
  } finally {
    await launcher.stop();
    stopFakeBrowsers(launcher.root);
  }
}, 90_000);
