import { defineConfig } from 'vitest/config';

// Tests against the real launcher binaries (Linux and, under Wine, Windows) and real Chromium.
export default defineConfig({
  test: {
    root: new URL('.', import.meta.url).pathname,
    include: ['**/*.test.ts'],
    testTimeout: 120_000,
    hookTimeout: 120_000,
    // A state awaited by polling may take seconds to come on a loaded machine.
    expect: { poll: { timeout: 10_000 } },
    fileParallelism: true,
    maxWorkers: 8,
  },
});
