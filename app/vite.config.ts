import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';
import { notices } from './notices.ts';
import { singleScript } from './singleScript.ts';

const script = 'app.js';
const noticesFile = 'assets/NOTICES';

// One ES module, app.js, that the shell loads with a relative address from under the
// launcher's random prefix: no chunks, no CSS files, no preload helpers, no absolute paths.
export default defineConfig({
  base: './',
  plugins: [react(), notices(noticesFile), singleScript(script, [noticesFile])],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    target: 'es2022',
    cssCodeSplit: false,
    modulePreload: false,
    assetsInlineLimit: 0,
    copyPublicDir: false,
    reportCompressedSize: false,
    rolldownOptions: {
      input: 'src/main.tsx',
      output: {
        format: 'es',
        codeSplitting: false,
        entryFileNames: script,
      },
    },
  },
  test: {
    name: 'app',
    include: ['src/**/*.test.{ts,tsx}', '*.test.ts'],
    // Component tests carry "@vitest-environment jsdom"; the model needs no DOM.
    environment: 'node',
  },
});
