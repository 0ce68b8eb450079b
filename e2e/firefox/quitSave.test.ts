// Firefox quitting with the page, its last window closed, against the real Linux launcher on a
// store made slow on purpose: the last change still reaches the file. A quitting Firefox sends
// the page's beacons and drops its other requests.
import { readFileSync } from 'node:fs';
import { afterEach, describe, expect, it } from 'vitest';
import { startLauncher, type RunningLauncher } from '../support/launcher';
import { firefoxQuitAfterQuickChanges } from '../support/quickChanges';
import { progressFile } from '../support/shell';
import { storeEnv } from '../support/store';

const app = `requestAnimationFrame(() => dispatchEvent(new Event('zarvel-first-frame')));`;

let launcher: RunningLauncher | undefined;
afterEach(async () => {
  await launcher?.stop();
});

describe('Firefox quitting on a store whose every fsync takes 40 ms', () => {
  it('leaves the last of three quick changes in the file', async () => {
    // Three quits that Firefox finished on its own; a round in which it had to be killed is
    // taken again. Each round has a launcher of its own: one whose page has closed ends before
    // a loaded machine may have started the next Firefox.
    let quits = 0;
    for (let round = 1; quits < 3; round++) {
      if (round > 8) throw new Error(`Firefox quit on its own in only ${quits} of 8 rounds`);
      await launcher?.stop();
      launcher = await startLauncher({ env: storeEnv({ fsyncDelayMs: 40 }) });
      const { last, quitOnItsOwn } = await firefoxQuitAfterQuickChanges(
        launcher.address,
        app,
        round,
      );
      if (!quitOnItsOwn) continue;
      const stored = () => readFileSync(progressFile(launcher!), 'utf8');
      await expect.poll(stored).toBe(last);
      quits++;
    }
  }, 300_000);
});
