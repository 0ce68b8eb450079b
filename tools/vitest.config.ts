import { defineConfig } from 'vitest/config';

// The build tools' own tests: plain Node, no DOM.
export default defineConfig({
  test: {
    name: 'tools',
    root: new URL('.', import.meta.url).pathname,
    environment: 'node',
    include: ['**/*.test.ts'],
  },
});
