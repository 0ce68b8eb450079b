import { faIR } from '@mui/material/locale';
import { describe, expect, it, vi } from 'vitest';
import { persianLocale } from './persianLocale';

type Props = Record<string, unknown>;
const defaultProps = (locale: typeof faIR) =>
  Object.fromEntries(
    Object.entries(locale.components ?? {}).map(([name, value]) => [
      name,
      (value as { defaultProps: Props }).defaultProps,
    ]),
  );

// Arguments for every label function of the toolkit's locale.
const calls: Record<string, unknown[][]> = {
  'MuiTablePagination.getItemAriaLabel': [['first'], ['last'], ['next'], ['previous']],
  'MuiTablePagination.labelDisplayedRows': [
    [{ from: 1, to: 10, count: 135 }],
    [{ from: 11, to: 20, count: -1 }],
    [{ from: 1001, to: 1234567.5, count: 78708 }],
    [{ from: -3, to: NaN, count: Infinity }],
  ],
  'MuiRating.getLabelText': [[0], [2.5], [5]],
  'MuiPagination.getItemAriaLabel': [
    ['page', 3, true],
    ['page', 12, false],
    ['first', 1, false],
    ['last', 9, false],
    ['next', 2, false],
    ['previous', 1, false],
  ],
};

describe('persianLocale', () => {
  it("gives every label exactly as the toolkit's own Persian locale", () => {
    const ours = defaultProps(persianLocale);
    const theirs = defaultProps(faIR);
    expect(Object.keys(ours)).toEqual(Object.keys(theirs));
    for (const [component, props] of Object.entries(theirs)) {
      expect(Object.keys(ours[component]!), component).toEqual(Object.keys(props));
      for (const [name, value] of Object.entries(props)) {
        const ownValue = ours[component]![name];
        if (typeof value !== 'function') {
          expect(ownValue, `${component}.${name}`).toBe(value);
          continue;
        }
        const cases = calls[`${component}.${name}`];
        expect(cases, `arguments for ${component}.${name}`).toBeDefined();
        for (const args of cases!) {
          expect((ownValue as (...a: unknown[]) => unknown)(...args)).toBe(value(...args));
        }
      }
    }
  });

  it('makes its number formatter only when a number is first shown, and only once', async () => {
    vi.resetModules();
    const original = Intl.NumberFormat;
    let made = 0;
    Intl.NumberFormat = function (...args: ConstructorParameters<typeof original>) {
      made++;
      return new original(...args);
    } as unknown as typeof original;
    try {
      const { persianLocale: fresh } = await import('./persianLocale');
      expect(made).toBe(0);
      const label = fresh.components!.MuiTablePagination!.defaultProps!.labelDisplayedRows!;
      expect(label({ from: 1, to: 10, count: 135, page: 0 })).toBe('۱–۱۰ از ۱۳۵');
      label({ from: 11, to: 20, count: -1, page: 1 });
      expect(made).toBe(1);
    } finally {
      Intl.NumberFormat = original;
    }
  });
});
