// Run by the build in a node process of its own: draws the page's first screens in a simulated
// document, a returning start (the home page) and then a first start (the intro), and prints as
// JSON the style rules that the drawings insert through the style runtime, the home page's in the
// order it inserts them, then those only the intro adds (see src/ui/look/prebuiltSheet.ts).
import { builtinEnvironments } from 'vitest/runtime';

// The document the component tests draw in.
await builtinEnvironments.jsdom.setup(globalThis, {});

// Loaded only now, so that the libraries see the document.
const { createElement } = await import('react');
const { flushSync } = await import('react-dom');
const { createRoot } = await import('react-dom/client');
const { RankApp } = await import('./src/ui/RankApp.tsx');
const { createRtlCache } = await import('./src/ui/look/rtlCache.ts');
const { recordInserts } = await import('./src/ui/look/prebuiltSheet.ts');
const { sampleDocument } = await import('../tools/sample-data/sampleDocument.ts');

const data = sampleDocument();
const returning = { introSeen: true, province: data.provinces[0], quota: data.quotas[0] };
const cache = createRtlCache();
const recorded = recordInserts(cache);
for (const progress of [JSON.stringify(returning), '{}']) {
  // The shell's bridge, with the saved progress of that start.
  Object.assign(globalThis, {
    readProgress: () => progress,
    saveProgress: () => {},
    onSuperseded: () => {},
    continueHere: () => new Promise(() => {}),
    openLink: () => {},
    downloadCard: () => {},
  });
  const globals = recorded.globals.length;
  const root = createRoot(document.body.appendChild(document.createElement('div')));
  flushSync(() => root.render(createElement(RankApp, { data, styleCache: cache })));
  root.unmount();
  // Each drawing has the same page-wide styles; the first drawing's are the ones to write.
  if (globals > 0) recorded.globals.length = globals;
}
process.stdout.write(JSON.stringify(recorded));
process.exit(0);
