// The real launcher over real sockets: its start address, the replies' header bytes, and what
// the server answers itself.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { repoRoot, startLauncher, type RunningLauncher } from '../support/launcher';
import { stopFakeBrowsers } from './fake-browser';
import { openWire, portOf, request, type Wire } from './wire';

const securityHeaders = [
  'Cache-Control: no-store',
  'X-Content-Type-Options: nosniff',
  "Content-Security-Policy: default-src 'self' blob: data:; connect-src 'self' blob: data:; " +
    "style-src 'self' 'unsafe-inline'; script-src 'self' blob: 'unsafe-inline' " +
    "'wasm-unsafe-eval'; frame-ancestors 'none'; base-uri 'none'",
];

let launcher: RunningLauncher;
let port: number;

beforeAll(async () => {
  launcher = await startLauncher();
  port = portOf(launcher.address);
});
afterAll(async () => {
  await launcher?.stop();
  if (launcher) stopFakeBrowsers(launcher.root);
});

async function exchange(bytes: string): Promise<{ head: string; wire: Wire }> {
  const wire = await openWire(port);
  wire.socket.write(bytes);
  return { head: await wire.head(), wire };
}

describe('the launcher on its socket', () => {
  it('prints the start address that the browser was given', async () => {
    expect(launcher.address).toMatch(/^http:\/\/127\.0\.0\.1:\d+\/[0-9a-f]{48}\/$/);
    await vi.waitFor(() => expect(launcher.stdout()).toContain('\n'));
    expect(launcher.stdout()).toBe(`${launcher.address}\n`);
  });

  it('sends the security headers first, spelled as given', async () => {
    const cases = [
      { name: '', status: 'HTTP/1.1 200 OK' },
      { name: 'ping', status: 'HTTP/1.1 204 No Content' },
    ];
    for (const c of cases) {
      const { head, wire } = await exchange(request('GET', launcher.address, c.name));
      const lines = head.split('\r\n');
      expect(lines[0], c.name).toBe(c.status);
      expect(lines.slice(1, 4), c.name).toEqual(securityHeaders);
      wire.socket.destroy();
    }
  });

  it('serves the start page as the archive holds it', async () => {
    const { head, wire } = await exchange(request('GET', launcher.address, ''));
    expect(head).toContain('\r\nContent-Type: text/html; charset=utf-8');
    const length = Number(/\r\nContent-Length: (\d+)/.exec(head)?.[1]);
    const page = readFileSync(join(repoRoot, 'build/stage/index.html'), 'latin1');
    expect(length).toBe(page.length);
    await wire.atLeast(head.length + 4 + length);
    expect(wire.received().slice(head.length + 4)).toBe(page);
    wire.socket.destroy();
  });

  it('refuses a stranger host without the security headers', async () => {
    const stranger = request('GET', launcher.address, 'ping').replace(
      /Host: [^\r]*/,
      `Host: localhost:${port}`,
    );
    const { head, wire } = await exchange(stranger);
    expect(head.split('\r\n')[0]).toBe('HTTP/1.1 404 Not Found');
    expect(head).not.toContain('Content-Security-Policy');
    wire.socket.destroy();
  });

  it('answers the server-wide OPTIONS itself', async () => {
    const { head, wire } = await exchange(`OPTIONS * HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\n\r\n`);
    expect(head).toBe('HTTP/1.1 200 OK\r\nContent-Length: 0');
    wire.socket.destroy();
  });

  it('answers a header over 1 MiB with 431 and ends the connection', async () => {
    const big = `X-Big: ${'a'.repeat(1 << 20)}\r\n`;
    const { head, wire } = await exchange(request('GET', launcher.address, 'ping', big));
    expect(head.split('\r\n')[0]).toBe('HTTP/1.1 431 Request Header Fields Too Large');
    await wire.closed;
  });

  // 63: one short of the connections the server takes at once.
  it('answers a new request while 63 connections sit idle', async () => {
    const idle = await Promise.all(Array.from({ length: 63 }, () => openWire(port)));
    const { head, wire } = await exchange(request('GET', launcher.address, 'ping'));
    expect(head.split('\r\n')[0]).toBe('HTTP/1.1 204 No Content');
    expect(idle.filter((w) => w.isClosed())).toHaveLength(0);
    for (const w of [...idle, wire]) w.socket.destroy();
  });
});
