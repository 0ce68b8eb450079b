// Two real launchers on one progress folder: a second start opens a window on the running one,
// which proves the key of its address file; a start without the lock never serves; an address
// left by a launcher that is gone is taken over, and whoever holds its port now never gets a
// window.
import { spawn } from 'node:child_process';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer as createHttpServer, type IncomingHttpHeaders } from 'node:http';
import { createServer, type Server, type Socket } from 'node:net';
import { join } from 'node:path';
import { afterEach, expect, it } from 'vitest';
import {
  pageAddressOf,
  spawnLauncher,
  startLauncher,
  type RunningLauncher,
  type SpawnedLauncher,
} from '../support/launcher';
import { stopFakeBrowsers } from '../launcher/fake-browser';

const started: SpawnedLauncher[] = [];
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

const folderOf = (l: SpawnedLauncher) => join(l.localAppData, 'ZarvelRotbeh');
const addressFile = (l: SpawnedLauncher) => join(folderOf(l), 'launcher-address.txt');
const windowFile = (l: SpawnedLauncher) => join(folderOf(l), 'launcher-window.html');
const publishedAddress = (l: SpawnedLauncher) =>
  readFileSync(addressFile(l), 'utf8').split('\n')[0];

async function pingStatus(address: string): Promise<number> {
  return (await fetch(`${address}ping`)).status;
}

async function listening(server: Server, port = 0): Promise<number> {
  await new Promise<void>((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', ok);
  });
  cleanups.push(() => server.close());
  return (server.address() as { port: number }).port;
}

/** A TCP server on a free loopback port that accepts every connection and never answers. */
async function silentServer(): Promise<number> {
  const held: Socket[] = [];
  const server = createServer((socket) => {
    socket.on('error', () => {});
    held.push(socket);
  });
  cleanups.push(() => held.forEach((s) => s.destroy()));
  return listening(server);
}

/** Holds the lock file as a running launcher would, until the test ends or `release` is called. */
async function holdLock(l: SpawnedLauncher): Promise<{ release: () => void }> {
  // -o: the lock stays with flock itself, not with the command it runs.
  const holder = spawn('flock', ['-n', '-o', join(folderOf(l), 'launcher.lock'), 'sleep', '120'], {
    stdio: 'ignore',
  });
  const release = () => holder.kill('SIGKILL');
  cleanups.push(release);
  // flock -n ends at once when it cannot have the lock; a holder still running has it.
  await new Promise((ok) => setTimeout(ok, 300));
  expect(holder.exitCode).toBeNull();
  return { release };
}

async function killed(l: RunningLauncher): Promise<void> {
  l.process.kill('SIGKILL');
  await l.exited;
}

const someKey = 'cd'.repeat(32);
const somePrefix = '/' + 'ab'.repeat(24) + '/';
const unreachableMessage =
  'رتبه یاب زارول هم\u200cاکنون باز است اما پاسخ نمی\u200cدهد. کمی بعد دوباره امتحان کنید.';

it('a second start opens its window on the running launcher and ends with status 0', async () => {
  const first = await start();
  expect(readFileSync(addressFile(first), 'utf8')).toMatch(
    new RegExp(`^${first.address}\\n[0-9a-f]{64}\\n$`),
  );
  const second = await start(first.root);
  expect(second.address).toBe(first.address);
  expect(second.browserArgs).toEqual([`--app=${second.window}`, '--window-size=980,850']);
  expect(await second.exited).toBe(0);
  expect(second.stderr()).toBe('');
  expect(second.stdout()).toBe(`${first.address}\n`);
  expect(await pingStatus(first.address)).toBe(204);
  expect(first.process.exitCode).toBeNull();
});

it('an address file that an editor saved with a BOM and CRLF still finds the launcher', async () => {
  const first = await start();
  const [address, key] = readFileSync(addressFile(first), 'utf8').split('\n');
  writeFileSync(addressFile(first), `\uFEFF${address}\r\n${key}\r\n`);
  const second = await start(first.root);
  expect(second.address).toBe(first.address);
  expect(await second.exited).toBe(0);
});

it('the address left by a killed launcher is taken over by the next start', async () => {
  const first = await start();
  await killed(first);
  expect(publishedAddress(first)).toBe(first.address);
  const next = await start(first.root);
  expect(next.address).not.toBe(first.address);
  expect(next.process.exitCode).toBeNull();
  expect(await pingStatus(next.address)).toBe(204);
  expect(publishedAddress(next)).toBe(next.address);
});

// Something holds the lock (a launcher that hangs) behind an address that accepts and never
// answers: the start keeps trying, then says so, and serves nothing.
it('a start whose lock holder does not answer tells so, ends with status 1 and serves nothing', async () => {
  const port = await silentServer();
  const first = await start();
  await killed(first);
  const planted = `http://127.0.0.1:${port}${somePrefix}\n${someKey}\n`;
  writeFileSync(addressFile(first), planted);
  await holdLock(first);
  const next = spawnLauncher({ root: first.root });
  started.push(next);
  expect(await next.exited).toBe(1);
  expect(next.stderr()).toBe(`${unreachableMessage}\n`);
  expect(next.stdout()).toBe('');
  expect(existsSync(next.argsFile)).toBe(false);
  expect(readFileSync(addressFile(first), 'utf8')).toBe(planted);
}, 90_000);

// A killed launcher leaves its address; another user's server on its freed port answers every
// request with 204. A start that finds the lock held asks it, and never opens a window on it.
it('an impostor on the freed port of a killed launcher never gets a window', async () => {
  const first = await start();
  await killed(first);
  const asked: IncomingHttpHeaders[] = [];
  const impostor = createHttpServer((request, reply) => {
    asked.push(request.headers);
    reply.writeHead(204).end();
  });
  await listening(impostor, Number(new URL(first.address).port));
  const holder = await holdLock(first);

  const next = spawnLauncher({ root: first.root });
  started.push(next);
  await expect.poll(() => asked.length).toBeGreaterThan(0);
  expect(asked[0]!['x-zarvel-challenge']).toMatch(/^[0-9a-f]{64}$/);
  expect(existsSync(next.argsFile)).toBe(false);
  // The holder goes, as a hung launcher killed by the user would: the start serves itself.
  holder.release();
  await expect.poll(() => existsSync(next.argsFile), { timeout: 30_000 }).toBe(true);
  const args = readFileSync(next.argsFile, 'utf8').trimEnd().split('\n');
  const address = pageAddressOf(args[0]!.replace(/^--app=/, ''));
  expect(address).not.toBe(first.address);
  expect(await pingStatus(address)).toBe(204);
  expect(publishedAddress(next)).toBe(address);
}, 90_000);

it('a start during the closing allowance keeps the running launcher serving', async () => {
  const first = await start();
  expect((await fetch(`${first.address}close`, { method: 'POST' })).status).toBe(204);
  const closed = Date.now();
  const second = await start(first.root);
  expect(second.address).toBe(first.address);
  expect(await second.exited).toBe(0);
  // Well past the 25 s the closing signal left, the first one still answers.
  await new Promise((ok) => setTimeout(ok, Math.max(0, closed + 35_000 - Date.now())));
  expect(first.process.exitCode).toBeNull();
  expect(await pingStatus(first.address)).toBe(204);
}, 90_000);

it('a launcher that ends normally removes its address and its window page', async () => {
  const first = await start();
  expect(existsSync(windowFile(first))).toBe(true);
  expect((await fetch(`${first.address}close`, { method: 'POST' })).status).toBe(204);
  expect(await first.exited).toBe(0);
  expect(existsSync(addressFile(first))).toBe(false);
  expect(existsSync(windowFile(first))).toBe(false);
}, 90_000);
