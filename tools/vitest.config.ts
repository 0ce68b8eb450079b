import { defineConfig } from 'vitest/config';

// The build tools' own tests: plain Node, no DOM.
export default defineConfig({
  test: {
    name: 'tools',
    root: new URL('.', import.meta.url).pathname,
    environment: 'node',
    include: ['**/*.test.ts'],
    // The compiler's tests start it as the build does, through npx and tsx: seconds on a machine
    // loaded by parallel builds, so the bound is generous.
    testTimeout: 30_000,
  },
});
