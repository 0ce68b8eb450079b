// How the real launcher ends: after the page's closing signal, and when start-up fails.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync } from 'node:fs';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect, it } from 'vitest';
import { linuxLauncher, startLauncher } from '../support/launcher';
import { fakeBrowserPids, stopFakeBrowsers } from './fake-browser';
import { portOf } from './wire';

function connectOutcome(port: number): Promise<string> {
  return new Promise((ok) => {
    const socket = connect({ host: '127.0.0.1', port });
    socket.once('connect', () => {
      socket.destroy();
      ok('connected');
    });
    socket.once('error', (e: NodeJS.ErrnoException) => ok(e.code ?? 'error'));
  });
}

it('ends with status 0 about 25 s after the closing signal, leaving no socket behind', async () => {
  const launcher = await startLauncher();
  try {
    const reply = await fetch(`${launcher.address}close`, { method: 'POST' });
    expect(reply.status).toBe(204);
    const signalled = Date.now();
    expect(await launcher.exited).toBe(0);
    const after = Date.now() - signalled;
    expect(after).toBeGreaterThan(22_000);
    expect(after).toBeLessThan(30_000);
    // The browser it started is still there, and holds nothing of the launcher's port.
    expect(fakeBrowserPids(launcher.root)).not.toHaveLength(0);
    expect(await connectOutcome(portOf(launcher.address))).toBe('ECONNREFUSED');
  } finally {
    await launcher.stop();
    stopFakeBrowsers(launcher.root);
  }
});

it('ends with status 1 and the failure on standard error when start-up fails', async () => {
  // No browser and no system handler for web addresses on PATH: nothing can show the page.
  const root = mkdtempSync(join(tmpdir(), 'zarvel-e2e-'));
  for (const d of ['bin', 'home', 'local', 'desktop']) mkdirSync(join(root, d));
  const child = spawn(linuxLauncher, [], {
    cwd: root,
    env: {
      PATH: join(root, 'bin'),
      HOME: join(root, 'home'),
      LOCALAPPDATA: join(root, 'local'),
      XDG_DESKTOP_DIR: join(root, 'desktop'),
    },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let err = '';
  child.stderr.on('data', (d) => (err += d));
  const status = await new Promise<number | null>((ok) => child.on('exit', (code) => ok(code)));
  expect(status).toBe(1);
  expect(err).toMatch(/^Unable to start the local app\. \S/);
});
