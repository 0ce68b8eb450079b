// Run by the build in a node process of its own: draws the page's first screen, as a first start
// shows it, in a simulated document, and prints as JSON the style rules that the drawing inserts
// through the style runtime (see src/ui/look/prebuiltSheet.ts).
import { builtinEnvironments } from 'vitest/runtime';

// The document the component tests draw in.
await builtinEnvironments.jsdom.setup(globalThis, {});
// The shell's bridge as a first start has it: no saved progress.
Object.assign(globalThis, {
  readProgress: () => '{}',
  saveProgress: () => {},
  onSuperseded: () => {},
  continueHere: () => new Promise(() => {}),
  openLink: () => {},
  downloadCard: () => {},
});

// Loaded only now, so that the libraries see the document.
const { createElement } = await import('react');
const { flushSync } = await import('react-dom');
const { createRoot } = await import('react-dom/client');
const { RankApp } = await import('./src/ui/RankApp.tsx');
const { createRtlCache } = await import('./src/ui/look/rtlCache.ts');
const { recordInserts } = await import('./src/ui/look/prebuiltSheet.ts');
const { sampleDocument } = await import('../tools/sample-data/sampleDocument.ts');

const cache = createRtlCache();
const recorded = recordInserts(cache);
const root = createRoot(document.body.appendChild(document.createElement('div')));
flushSync(() => root.render(createElement(RankApp, { data: sampleDocument(), styleCache: cache })));
root.unmount();
process.stdout.write(JSON.stringify(recorded));
process.exit(0);
