// A launcher over a store whose every fsync is slow, started before a test file's tests and
// stopped after them.
import { readFileSync } from 'node:fs';
import { afterAll, beforeAll } from 'vitest';
import { startLauncher, type RunningLauncher } from './launcher';
import { progressFile } from './shell';
import { storeEnv } from './store';

export function launcherOnSlowStore(fsyncDelayMs: number) {
  let launcher: RunningLauncher | undefined;
  beforeAll(async () => {
    launcher = await startLauncher({ env: storeEnv({ fsyncDelayMs }) });
  });
  afterAll(async () => {
    await launcher?.stop();
  });
  return {
    address: () => launcher!.address,
    /** The progress file's text. */
    stored: () => readFileSync(progressFile(launcher!), 'utf8'),
  };
}
