// The page as the candidates who need the most see it: in Windows' high-contrast themes (forced
// colours, dark and light) and with the browser's text at 24 px instead of 16, at 1093 × 614 (a
// 1366 × 768 laptop at 125 %), on the home, exam, quick-entry and report pages, through the real
// Linux launcher in Debian's Chromium. Needs `make build` first; `make screenshots` runs it.
//
//   npx tsx tools/screenshots/accessibility.ts [FOLDER]    (default: docs/accessibility)
import { mkdirSync } from 'node:fs';
import type { Page } from 'playwright-core';
import { openApp } from '../../e2e/support/app';
import { startBrowser } from '../../e2e/support/browser';
import { tour } from '../../e2e/support/tour';
import { kib, takeShot } from './shot';

const folder = process.argv[2] ?? 'docs/accessibility';
const viewport = { width: 1093, height: 614 };

interface Condition {
  name: string;
  apply(page: Page): Promise<void>;
}

const conditions: Condition[] = [
  ...(['dark', 'light'] as const).map((scheme) => ({
    name: `forced-${scheme}`,
    apply: (page: Page) => page.emulateMedia({ forcedColors: 'active', colorScheme: scheme }),
  })),
  {
    name: 'text-24px',
    apply: async (page: Page) => {
      const cdp = await page.context().newCDPSession(page);
      await cdp.send('Page.setFontSizes', { fontSizes: { standard: 24, fixed: 24 } });
    },
  },
];

/** The tour's places pictured, by the name of their picture. */
const places: Record<string, string> = {
  home: 'home',
  exam: 'exam with an option chosen and the question flagged',
  report: 'report',
  quick: 'quick entry with counts that do not add up',
};

mkdirSync(folder, { recursive: true });
const browser = await startBrowser();
try {
  for (const condition of conditions) {
    const app = await openApp(browser, { contextOptions: { viewport } });
    try {
      await condition.apply(app.page);
      // The exam clock stands still, so a picture changes only when the page does.
      await app.context.addInitScript('window.setInterval = () => 0');
      await app.reload();
      for (const place of tour) {
        await place.reach(app.page);
        const picture = Object.keys(places).find((name) => places[name] === place.name);
        if (!picture) continue;
        const [file, taken, reduced] = await takeShot(
          app.page,
          folder,
          `${condition.name}-${picture}`,
        );
        console.log(`${file}: ${kib(reduced)} (${kib(taken)} as taken)`);
      }
    } finally {
      await app.close();
    }
  }
} finally {
  await browser.close();
}
