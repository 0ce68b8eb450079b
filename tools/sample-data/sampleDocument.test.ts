import { describe, expect, it } from 'vitest';
import { checkDocument } from '../exam-data/check.ts';
import { compileDocument } from '../exam-data/output.ts';
import { sampleDocument } from './sampleDocument.ts';
import { provinces, quotas } from './shipped.ts';

type Doc = Record<string, any>;
const doc: Doc = sampleDocument();
const free = 'آزاد';
const veterans = 'ایثارگران';

// The table model, written out here apart from the generator: raw = base + Σ tables[s][k].
function rawScore(model: Doc, tallies: [number, number, number][]): number {
  return tallies.reduce(
    (total, [correct, wrong], s) => total + model.tables[s][3 * correct - wrong + doc.counts[s]],
    model.base,
  );
}
const uniform = (fraction: (count: number) => [number, number, number]) =>
  doc.counts.map((count: number) => fraction(count));

describe('sampleDocument', () => {
  it('gives the same document every run, and another with another seed', () => {
    const json = JSON.stringify(doc);
    expect(JSON.stringify(sampleDocument())).toBe(json);
    expect(JSON.stringify(sampleDocument(7))).not.toBe(json);
  });

  it('keeps every rule of the exam document and compiles small', () => {
    expect(checkDocument(doc)).toEqual([]);
    const compiled = compileDocument(doc);
    expect(compiled.ok && compiled.gzip.length).toBeLessThan(600_000);
  });

  it('carries the fixed parts and sample flags', () => {
    expect(doc.demo).toBe(true);
    expect(doc.practice).toBe(false);
    expect(doc.links).toEqual({ services: '', install: '', site: '' });
    expect(doc.provinces).toEqual(provinces);
    expect(doc.quotas).toEqual([free, veterans]);
    expect(doc.counts).toEqual([20, 20, 20, 20, 15, 15, 15, 10]);
    expect(doc.weights).toEqual([3, 3, 2, 2, 2, 2, 2, 1]);
  });

  it('invents 135 sample questions within the real length ranges', () => {
    const lengths = (texts: string[]) => [
      Math.min(...texts.map((t) => t.length)),
      Math.max(...texts.map((t) => t.length)),
    ];
    const [qMin, qMax] = lengths(doc.bank.map((row: string[]) => row[0]));
    const [oMin, oMax] = lengths(doc.bank.flatMap((row: string[]) => row.slice(1, 5)));
    const [eMin, eMax] = lengths(doc.explanations);
    expect([qMin >= 20, qMax <= 468, oMin >= 3, oMax <= 205, eMin >= 79, eMax <= 1596]).toEqual(
      Array(6).fill(true),
    );
    // Spread over the range, not bunched at one length.
    expect([qMax > 300, eMax > 1000]).toEqual([true, true]);
    expect(doc.bank.every((row: string[]) => row[0].startsWith('نمونه — '))).toBe(true);
    expect(doc.bank.every((row: string[]) => new Set(row.slice(1, 5)).size === 4)).toBe(true);
    expect(doc.explanations.filter((e: string) => e.includes('\n')).length).toBeGreaterThan(5);
  });

  it('has 126 single-key and 9 two-key questions, question 26 among them', () => {
    const keys = doc.bank.map((row: unknown[]) => row[5]);
    expect(keys.every(Array.isArray)).toBe(true);
    const twoKey = keys.flatMap((key: number[], q: number) => (key.length === 2 ? [q] : []));
    expect(twoKey).toHaveLength(9);
    expect(twoKey).toContain(25);
    expect(keys.filter((key: number[]) => key.length === 1)).toHaveLength(126);
  });

  it('shares one set of 81-entry, non-decreasing tables between the quotas of a year', () => {
    for (const year of doc.years) {
      expect(year[veterans].tables).toEqual(year[free].tables);
      expect(year[veterans].base).toBe(year[free].base);
      year[free].tables.forEach((table: number[], s: number) => {
        const top = 4 * doc.counts[s];
        expect(table).toHaveLength(81);
        expect(table.every((v, k) => k === 0 || v >= table[k - 1])).toBe(true);
        expect(table.slice(top).every((v) => v === table[top])).toBe(true);
      });
    }
  });

  // Tolerance: each raw score rounds to the real exam's score (the tables hold hundredths).
  it.each([
    ['blank', (n: number): [number, number, number] => [0, 0, n], [3301, 3492]],
    ['perfect', (n: number): [number, number, number] => [n, 0, 0], [14392, 14499]],
    [
      'a fifth right',
      (n: number): [number, number, number] => [n / 5, 0, (4 * n) / 5],
      [6410, 6592],
    ],
    ['all wrong', (n: number): [number, number, number] => [0, n, 0], [-3757, -2650]],
  ])('puts a %s sheet on the real score', (_, fraction, expected) => {
    const tallies = uniform(fraction);
    expect(doc.years.map((year: Doc) => Math.round(rawScore(year[free], tallies)))).toEqual(
      expected,
    );
  });

  it.each([
    [0, free, 86472, 371, 19124, -3757, 12098],
    [0, veterans, 11981, 42, 2575, 809, 10436],
    [1, free, 84162, 382, 16034, -2499, 12869],
    [1, veterans, 10965, 42, 1936, 4, 11659],
  ])(
    'year %i, %s: sizes and range of the real lists',
    (y, quota, size, shortest, longest, lowest, highest) => {
      const { national, pools } = doc.years[y][quota];
      const sizes = Object.values(pools).map((list) => (list as number[]).length);
      expect(national).toHaveLength(size);
      expect([Math.min(...sizes), Math.max(...sizes)]).toEqual([shortest, longest]);
      expect(pools['تهران']).toHaveLength(longest);
      expect([national[0], national[size - 1]]).toEqual([lowest, highest]);
      expect(national[1]).toBeGreaterThan(lowest); // the lowest score occurs once
    },
  );

  it('makes each national list the ascending merge of its province lists', () => {
    for (const year of doc.years) {
      for (const quota of quotas) {
        const { national, pools } = year[quota];
        expect(Object.keys(pools)).toEqual(provinces);
        const merged = provinces.flatMap((name) => pools[name]).sort((a, b) => a - b);
        expect(national).toEqual(merged);
        expect(Object.values(pools).every((list: any) => list.every(Number.isInteger))).toBe(true);
      }
    }
  });

  it('forecasts the real totals and ranges', () => {
    const { pools, previous, attended, registered } = doc.forecast;
    const figures = (counts: Record<string, number>) => {
      const values = Object.values(counts);
      return [values.reduce((a, b) => a + b, 0), Math.min(...values), Math.max(...values)];
    };
    expect(figures(pools[free])).toEqual([94598, 456, 19789]);
    expect(figures(pools[veterans])).toEqual([12717, 51, 2539]);
    expect(pools[free]['تهران']).toBe(19789);
    expect(Object.keys(pools[free])).toEqual(provinces);
    expect(previous).toEqual([99410, 114432]);
    expect(attended).toEqual([98453, 95127]);
    expect(figures(registered)[0]).toBe(118548);
    expect(Object.keys(registered).sort()).toEqual([...provinces].sort());
    expect(Object.keys(registered)).not.toEqual(provinces);
  });
});
