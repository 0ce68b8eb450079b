// An axe-core audit of what the page shows now.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import type { Page } from 'playwright-core';

const axeSource = readFileSync(
  createRequire(import.meta.url).resolve('axe-core/axe.min.js'),
  'utf8',
);

export interface AxeFinding {
  id: string;
  impact: string | null;
  help: string;
  targets: string[];
}

export interface AxeAudit {
  /** Serious or critical findings other than colour contrast: these fail a test. */
  blocking: AxeFinding[];
  /**
   * Colour-contrast findings: the palette is the brand's, so by default these are reported, not
   * failed; where more contrast is asked for, none may be left.
   */
  contrast: AxeFinding[];
  /** Every finding, of any impact. */
  all: AxeFinding[];
}

/** Runs axe-core over the whole document as it stands. */
export async function audit(page: Page): Promise<AxeAudit> {
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => {
    const axe = (
      window as unknown as {
        axe: { run: (context: Document) => Promise<{ violations: unknown[] }> };
      }
    ).axe;
    const result = await axe.run(document);
    return result.violations as {
      id: string;
      impact: string | null;
      help: string;
      nodes: { target: string[] }[];
    }[];
  });
  const findings = violations.map((v) => ({
    id: v.id,
    impact: v.impact,
    help: v.help,
    targets: v.nodes.map((n) => n.target.join(' ')),
  }));
  return {
    blocking: findings.filter(
      (f) => f.id !== 'color-contrast' && (f.impact === 'serious' || f.impact === 'critical'),
    ),
    contrast: findings.filter((f) => f.id === 'color-contrast'),
    all: findings,
  };
}
