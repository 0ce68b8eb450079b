// Firefox quitting with the page, its last window closed, against the real Linux launcher on a
// store made slow on purpose: the last change still reaches the file. A quitting Firefox sends
// the page's beacons and drops its other requests.
import { readFileSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startLauncher, type RunningLauncher } from '../support/launcher';
import { firefoxQuitAfterQuickChanges } from '../support/quickChanges';
import { progressFile } from '../support/shell';
import { storeEnv } from '../support/store';

const app = `requestAnimationFrame(() => dispatchEvent(new Event('zarvel-first-frame')));`;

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
      const last = await firefoxQuitAfterQuickChanges(launcher.address, app, round);
      await expect.poll(stored).toBe(last);
    }
  });
});
