// Two real launchers on one progress folder: a second start opens a window on the running one,
// and an address left by a launcher that is gone, or taken by something else, is taken over.
import { spawn } from 'node:child_process';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer, type Server } from 'node:net';
import { join } from 'node:path';
import { afterEach, expect, it } from 'vitest';
import { startLauncher, type RunningLauncher } from '../support/launcher';
import { stopFakeBrowsers } from '../launcher/fake-browser';

const started: RunningLauncher[] = [];
const cleanups: (() => void)[] = [];

afterEach(async () => {
  for (const l of started.splice(0)) {
    await l.stop();
    stopFakeBrowsers(l.root);
  }
  for (const c of cleanups.splice(0)) c();
});

async function start(root?: string): Promise<RunningLauncher> {
  const l = await startLauncher({ root });
  started.push(l);
  return l;
}

const addressFile = (l: RunningLauncher) =>
  join(l.localAppData, 'ZarvelRotbeh/launcher-address.txt');

async function pingStatus(address: string): Promise<number> {
  return (await fetch(`${address}ping`)).status;
}

/** A TCP server on a free loopback port that answers every connection with `reply`. */
async function foreignServer(reply: string): Promise<number> {
  const server: Server = createServer((socket) => {
    socket.on('error', () => {});
    socket.end(reply);
  });
  await new Promise<void>((ok) => server.listen(0, '127.0.0.1', ok));
  cleanups.push(() => server.close());
  return (server.address() as { port: number }).port;
}

const somePrefix = '/' + 'ab'.repeat(24) + '/';

it('a second start opens its window on the running launcher and ends with status 0', async () => {
  const first = await start();
  expect(readFileSync(addressFile(first), 'utf8')).toBe(first.address);
  const second = await start(first.root);
  expect(second.browserArgs).toEqual([`--app=${first.address}`, '--window-size=980,850']);
  expect(await second.exited).toBe(0);
  expect(second.stderr()).toBe('');
  expect(await pingStatus(first.address)).toBe(204);
  expect(first.process.exitCode).toBeNull();
});

it('the address left by a killed launcher is taken over by the next start', async () => {
  const first = await start();
  first.process.kill('SIGKILL');
  await first.exited;
  expect(readFileSync(addressFile(first), 'utf8')).toBe(first.address);
  const next = await start(first.root);
  expect(next.address).not.toBe(first.address);
  expect(next.process.exitCode).toBeNull();
  expect(await pingStatus(next.address)).toBe(204);
  expect(readFileSync(addressFile(next), 'utf8')).toBe(next.address);
});

it('an address naming a port where something else listens is taken over', async () => {
  const port = await foreignServer('HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n');
  const foreign = `http://127.0.0.1:${port}${somePrefix}`;
  const first = await start();
  first.process.kill('SIGKILL');
  await first.exited;
  writeFileSync(addressFile(first), foreign);
  const next = await start(first.root);
  expect(next.address).not.toBe(foreign);
  expect(await pingStatus(next.address)).toBe(204);
  expect(readFileSync(addressFile(next), 'utf8')).toBe(next.address);
});

// Something holds the lock and never answers: after its wait, the start serves without it.
it('a lock holder that does not answer is replaced after the wait', async () => {
  const port = await foreignServer('SSH-2.0-OpenSSH_9.2\r\n');
  const first = await start();
  first.process.kill('SIGKILL');
  await first.exited;
  const folder = join(first.localAppData, 'ZarvelRotbeh');
  writeFileSync(addressFile(first), `http://127.0.0.1:${port}${somePrefix}`);
  const holder = spawn('flock', ['-n', join(folder, 'launcher.lock'), 'sleep', '120'], {
    stdio: 'ignore',
  });
  cleanups.push(() => holder.kill('SIGKILL'));
  await new Promise((ok) => setTimeout(ok, 500));
  expect(holder.exitCode).toBeNull();
  const next = await start(first.root);
  expect(await pingStatus(next.address)).toBe(204);
  expect(readFileSync(addressFile(next), 'utf8')).toBe(next.address);
});

it('a start during the closing allowance keeps the running launcher serving', async () => {
  const first = await start();
  expect((await fetch(`${first.address}close`, { method: 'POST' })).status).toBe(204);
  const closed = Date.now();
  const second = await start(first.root);
  expect(second.browserArgs[0]).toBe(`--app=${first.address}`);
  expect(await second.exited).toBe(0);
  // Well past the 25 s the closing signal left, the first one still answers.
  await new Promise((ok) => setTimeout(ok, Math.max(0, closed + 35_000 - Date.now())));
  expect(first.process.exitCode).toBeNull();
  expect(await pingStatus(first.address)).toBe(204);
}, 90_000);

it('a launcher that ends normally removes its address', async () => {
  const first = await start();
  expect((await fetch(`${first.address}close`, { method: 'POST' })).status).toBe(204);
  expect(await first.exited).toBe(0);
  expect(existsSync(addressFile(first))).toBe(false);
}, 90_000);
