// Firefox quitting with the page, its last window closed, against the real Linux launcher on a
// store made slow on purpose: the last change still reaches the file. A quitting Firefox sends
// the page's beacons and drops its other requests.
import { readFileSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { serveFirefoxScript, startFirefox } from '../support/firefox';
import { startLauncher, type RunningLauncher } from '../support/launcher';
import { progressFile } from '../support/shell';
import { storeEnv } from '../support/store';

const app = `requestAnimationFrame(() => dispatchEvent(new Event('zarvel-first-frame')));`;

declare global {
  function readProgress(): string;
  function saveProgress(value: string): void;
}

describe('Firefox quitting on a store whose every fsync takes 40 ms', () => {
  let launcher: RunningLauncher;
  beforeAll(async () => {
    launcher = await startLauncher({ env: storeEnv({ fsyncDelayMs: 40 }) });
  });
  afterAll(async () => {
    await launcher?.stop();
  });
  const stored = () => readFileSync(progressFile(launcher), 'utf8');

  it('leaves the last of three quick changes in the file', async () => {
    for (const round of [1, 2, 3]) {
      const firefox = await startFirefox();
      let last: string;
      try {
        const [page] = await firefox.pages();
        await serveFirefoxScript(page!, launcher.address, 'app.js', app);
        await page!.goto(launcher.address);
        await page!.waitForSelector('#start', { hidden: true, timeout: 60_000 });
        // Three changes about 15 ms apart, as quick taps make them; the first one's write holds
        // the others back.
        last = await page!.evaluate(async (round) => {
          const pause = () => new Promise((ok) => setTimeout(ok, 15));
          for (let n = 1; n <= 3; n++) {
            saveProgress(JSON.stringify({ round, n }));
            if (n < 3) await pause();
          }
          return readProgress();
        }, round);
        // Its last window closed, Firefox quits.
        await page!.close();
      } finally {
        await firefox.close();
      }
      await expect.poll(stored).toBe(last);
    }
  });
});
