// The progress store made slow or failing on purpose in the real Linux launcher: the shim in
// shims/slow_store.c, built here for the tests and preloaded into the launcher's process.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, renameSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { repoRoot } from './launcher';

const source = join(import.meta.dirname, 'shims', 'slow_store.c');
const built = join(repoRoot, 'build', 'e2e', 'slow-store.so');

/** The shim's path, built when missing or older than its source. */
export function storeShim(): string {
  if (existsSync(built) && statSync(built).mtimeMs >= statSync(source).mtimeMs) return built;
  mkdirSync(join(built, '..'), { recursive: true });
  // Test files build it side by side: each into a name of its own, then one rename.
  const own = `${built}.${process.pid}`;
  execFileSync('cc', ['-shared', '-fPIC', '-O2', '-Wall', '-Werror', '-o', own, source, '-ldl']);
  renameSync(own, built);
  return built;
}

export interface StoreOptions {
  /** Each fsync of the store waits this long first. */
  fsyncDelayMs?: number;
  /** While this file exists, the progress file cannot be opened (out of descriptors). */
  failOpenWhile?: string;
}

/** The launcher's environment for a store that behaves so. */
export function storeEnv(options: StoreOptions): Record<string, string> {
  const env: Record<string, string> = { LD_PRELOAD: storeShim() };
  if (options.fsyncDelayMs !== undefined) env.ZARVEL_FSYNC_DELAY_MS = String(options.fsyncDelayMs);
  if (options.failOpenWhile !== undefined) env.ZARVEL_FAIL_OPEN_WHILE = options.failOpenWhile;
  return env;
}
