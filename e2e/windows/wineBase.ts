// One base prefix for a test file: made before its tests, removed after them.
import { rmSync } from 'node:fs';
import { afterAll, beforeAll } from 'vitest';
import { makeBase } from './wine';

/** Gives the folder of the file's base prefix, once its tests run. */
export function wineBase(): () => string {
  let base: string | undefined;
  beforeAll(async () => {
    base = await makeBase();
  }, 300_000);
  afterAll(() => {
    if (base) rmSync(base, { recursive: true, force: true });
  });
  return () => base!;
}
