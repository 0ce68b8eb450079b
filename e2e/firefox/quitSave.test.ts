// Firefox quitting with the page, its last window closed, against the real Linux launcher on a
// store made slow on purpose: the last change still reaches the file. A quitting Firefox sends
// the page's beacons and drops its other requests.
import { describe, expect, it } from 'vitest';
import { firefoxQuitAfterQuickChanges } from '../support/quickChanges';
import { launcherOnSlowStore } from '../support/slowStore';

const app = `requestAnimationFrame(() => dispatchEvent(new Event('zarvel-first-frame')));`;

describe('Firefox quitting on a store whose every fsync takes 40 ms', () => {
  const { address, stored } = launcherOnSlowStore(40);

  it('leaves the last of three quick changes in the file', async () => {
    // Three quits that Firefox finished on its own; a round in which it had to be killed is
    // taken again.
    let quits = 0;
    for (let round = 1; quits < 3; round++) {
      if (round > 8) throw new Error(`Firefox quit on its own in only ${quits} of 8 rounds`);
      const { last, quitOnItsOwn } = await firefoxQuitAfterQuickChanges(address(), app, round);
      if (!quitOnItsOwn) continue;
      await expect.poll(stored).toBe(last);
      quits++;
    }
  }, 300_000);
});
