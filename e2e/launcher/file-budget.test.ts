// The real launcher under a limit of open files it cannot raise, beside another local user's
// crowd of silent connections, larger than the limit and each reopened as soon as it is closed:
// the connections never take the descriptors the progress store needs, so every read of the
// progress answers the stored text, and a page still loads on it.
import { readdirSync } from 'node:fs';
import { get } from 'node:http';
import { connect, type Socket } from 'node:net';
import { expect, it } from 'vitest';
import { home } from '../../app/src/texts';
import { startBrowser } from '../support/browser';
import { startLauncher } from '../support/launcher';
import { stopFakeBrowsers } from './fake-browser';
import { portOf, sleep } from './wire';

const openFiles = 256;
const crowd = 320;
const stored = JSON.stringify({ introSeen: true, province: 'تهران', quota: 'آزاد' });

// Keeps `count` silent connections open, reopening each one the launcher closes.
function renewedSilent(port: number, count: number): () => void {
  let going = true;
  const open = new Set<Socket>();
  const one = () => {
    if (!going) return;
    const s = connect({ host: '127.0.0.1', port });
    open.add(s);
    s.on('error', () => undefined);
    s.on('close', () => {
      open.delete(s);
      setTimeout(one, 10);
    });
  };
  for (let i = 0; i < count; i++) one();
  return () => {
    going = false;
    for (const s of open) s.destroy();
  };
}

// A GET on a connection of its own: the status and the body.
function getAlone(url: string): Promise<{ status: number; body: string }> {
  return new Promise((ok, fail) => {
    const request = get(url, { agent: false, timeout: 60_000 }, (response) => {
      let body = '';
      response.setEncoding('utf8');
      response.on('data', (d: string) => (body += d));
      response.on('end', () => ok({ status: response.statusCode ?? 0, body }));
    });
    request.on('timeout', () => request.destroy(new Error('no answer within 60 s')));
    request.on('error', fail);
  });
}

it('keeps the progress readable and the page loading under a crowd past its open files', async () => {
  const launcher = await startLauncher({
    openFiles: `${openFiles}:${openFiles}`,
    files: { 'local/ZarvelRotbeh/progress.json': stored },
  });
  const browser = await startBrowser();
  const release = renewedSilent(portOf(launcher.address), crowd);
  try {
    // The crowd holds all the launcher lets it hold.
    const descriptors = () => readdirSync(`/proc/${launcher.process.pid}/fd`).length;
    await expect.poll(descriptors, { timeout: 30_000 }).toBeGreaterThan(openFiles / 2);

    for (let i = 0; i < 6; i++) {
      expect(await getAlone(`${launcher.address}progress`)).toEqual({ status: 200, body: stored });
      await sleep(100);
    }

    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(launcher.address, { timeout: 90_000 });
    // The page started on the stored profile: the home page, not a first run.
    await page.getByRole('button', { name: home.takeExam }).waitFor({ timeout: 90_000 });
    await context.close();
  } finally {
    release();
    await browser.close();
    await launcher.stop();
    stopFakeBrowsers(launcher.root);
  }
}, 300_000);
