import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';
import { notices } from './notices.ts';
import { buildTargets } from './builtIns.ts';
import { firstScreenStyles } from './firstScreenStyles.ts';
import { pageScripts, scripts } from './pageScripts.ts';
import { shellDocument } from './shellDocument.ts';

const noticesFile = 'assets/NOTICES';
const shellFile = 'index.html';

// ES modules that the shell loads with relative addresses from under the launcher's random
// prefix: the small loader app.js, the script examText.js that reads the exam data's text and the
// main script main.js, which the loader imports, with its library parts, and the later parts that
// main.js asks for after the first frame. No CSS files, no preload helpers, no absolute paths.
export default defineConfig({
  base: './',
  plugins: [
    react(),
    notices(noticesFile),
    shellDocument({
      appTitle: 'appTitle',
      logoAlt: 'logoAlt',
      splash: 'splashText',
      saveFailedNotice: 'saveFailedNotice',
    }),
    firstScreenStyles(),
    pageScripts(scripts, [noticesFile, shellFile]),
  ],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    target: buildTargets,
    cssCodeSplit: false,
    modulePreload: false,
    assetsInlineLimit: 0,
    copyPublicDir: false,
    reportCompressedSize: false,
    // The parts hold whole libraries by design.
    chunkSizeWarningLimit: 4096,
    rolldownOptions: {
      input: {
        [scripts.loader]: 'src/loader.ts',
        [scripts.text]: 'src/examText.ts',
        [scripts.main]: 'src/main.tsx',
      },
      // The main script keeps its start and may export more: the later parts import from it
      // what the first frame already runs, rather than from chunks of their own.
      preserveEntrySignatures: 'allow-extension',
      output: {
        format: 'es',
        entryFileNames: '[name]',
        chunkFileNames: '[name].js',
        // One script compiles on one thread; parts of about equal size load the fastest.
        // Only what the first frame runs is grouped; the parts loaded after it keep the
        // automatic chunks, each with the pieces of the libraries that only it uses.
        codeSplitting: {
          groups: [
            {
              name: 'react',
              test: /node_modules[\\/](react|react-dom|scheduler)[\\/]/,
              tags: ['$initial'],
            },
            { name: 'toolkit', test: /node_modules[\\/]/, tags: ['$initial'] },
          ],
        },
      },
    },
  },
  test: {
    name: 'app',
    include: ['src/**/*.test.{ts,tsx}', '*.test.ts'],
    // Component tests carry "@vitest-environment jsdom"; the model needs no DOM.
    environment: 'node',
    // A component test draws the whole screen in jsdom: on a machine loaded by parallel builds
    // and browsers that takes seconds, so the bound is generous.
    testTimeout: 30_000,
  },
});
