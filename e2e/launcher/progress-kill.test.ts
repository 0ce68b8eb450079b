// A launcher killed outright in the middle of a stream of saves leaves one whole version.
import { readFileSync } from 'node:fs';
import { Agent, request } from 'node:http';
import { join } from 'node:path';
import { expect, it } from 'vitest';
import { startLauncher } from '../support/launcher';
import { stopFakeBrowsers } from './fake-browser';

it('keeps one whole version of the progress through a kill -9 during saves', async () => {
  const launcher = await startLauncher();
  try {
    const url = new URL(launcher.address);
    const agent = new Agent({ keepAlive: true, maxSockets: 4 });
    const versions = Array.from({ length: 400 }, (_, i) =>
      JSON.stringify({ version: i, answers: 'abcd'.repeat(200 + ((i * 397) % 3800)) }),
    );
    const save = (text: string) =>
      new Promise<number>((ok, fail) => {
        const r = request(
          {
            host: '127.0.0.1',
            port: url.port,
            path: `${url.pathname}progress`,
            method: 'POST',
            agent,
            headers: {
              Origin: url.origin,
              'Content-Type': 'application/json',
              'Content-Length': Buffer.byteLength(text),
            },
          },
          (reply) => {
            reply.resume();
            reply.on('end', () => ok(reply.statusCode ?? 0));
          },
        );
        r.on('error', fail);
        r.end(text);
      });

    let next = 0;
    let saved = 0;
    const killAt = 150 + Math.floor(Math.random() * 100);
    const worker = async () => {
      while (next < versions.length) {
        const text = versions[next++];
        const status = await save(text).catch(() => 0);
        if (status === 204 && ++saved === killAt) launcher.process.kill('SIGKILL');
        if (status !== 204) return;
      }
    };
    await Promise.all([worker(), worker(), worker(), worker()]);
    expect(await launcher.exited).toBe('SIGKILL');
    agent.destroy();

    expect(saved).toBeGreaterThanOrEqual(killAt);
    const stored = readFileSync(join(launcher.localAppData, 'ZarvelRotbeh/progress.json'), 'utf8');
    expect(() => JSON.parse(stored)).not.toThrow();
    expect(versions).toContain(stored);
  } finally {
    await launcher.stop();
    stopFakeBrowsers(launcher.root);
  }
});
