// A small hand-made exam data document: the real subjects, counts and weights, three provinces
// and short score lists whose ranks can be counted by eye.
import type { BankRow, ExamData, ScoredYearModel } from '../examData';
import { ScoreSheet, type SubjectTally } from '../scoreSheet';

export const COUNTS = [20, 20, 20, 20, 15, 15, 15, 10];
export const WEIGHTS = [3, 3, 2, 2, 2, 2, 2, 1];
export const FREE = 'آزاد';
export const VETERANS = 'ایثارگران';
export const TEHRAN = 'تهران';
export const FARS = 'فارس';
export const YAZD = 'یزد';

// A complete tally adds (4 × correct + blank) × weight; past 4 × count the entry repeats.
const TABLES = COUNTS.map((n, s) =>
  Array.from({ length: 81 }, (_, k) => Math.min(k, 4 * n) * WEIGHTS[s]),
);

// Bank: question 1 has two keys (1 and 3), question 2 a bare-number key 2, the rest [q % 4 + 1].
const BANK: BankRow[] = Array.from({ length: 135 }, (_, q): BankRow => {
  const key = q === 0 ? [1, 3] : q === 1 ? 2 : [(q % 4) + 1];
  return [`question ${q + 1}`, 'option 1', 'option 2', 'option 3', 'option 4', key];
});

/** The table model over the fixture's tables with the given base and province lists. */
export function tableModel(
  base: number,
  national: number[],
  pools: Record<string, number[]>,
): ScoredYearModel {
  return { tables: TABLES, base, national, pools };
}

// With the blank sheet, 1403 scores 300.5 -> 301 and 1404 scores 310; everything correct gives
// 1201 and 1210, everything wrong 1 and 10, four-fifths blank 481 and 490.
const YEAR_1403 = {
  [FREE]: tableModel(0.5, [1, 50, 100, 200, 301, 301, 481, 500, 700, 900, 1300], {
    [TEHRAN]: [1, 100, 301, 301, 500, 1300],
    [FARS]: [200, 481, 900],
    [YAZD]: [50, 700],
  }),
  [VETERANS]: tableModel(0.5, [100, 250, 350, 400], {
    [TEHRAN]: [400],
    [FARS]: [250, 350],
    [YAZD]: [100],
  }),
};

// The provinces are listed in another order than `provinces` to show whose order counts.
const YEAR_1404 = {
  [FREE]: tableModel(10, [0, 5, 310, 310, 320, 330, 340, 400, 600, 1000, 2000], {
    [YAZD]: [310, 320, 330, 340],
    [TEHRAN]: [0, 310, 400, 1000, 2000],
    [FARS]: [5, 600],
  }),
  [VETERANS]: tableModel(10, [200, 300, 480, 500], {
    [YAZD]: [200],
    [TEHRAN]: [300, 500],
    [FARS]: [480],
  }),
};

/** The fixture document; `changes` replace top-level fields. */
export function examData(changes: Partial<ExamData> = {}): ExamData {
  return {
    demo: true,
    links: { services: '', install: '', site: '' },
    years: [YEAR_1403, YEAR_1404],
    bank: BANK,
    provinces: [TEHRAN, FARS, YAZD],
    quotas: [FREE, VETERANS],
    subjects: [
      'حقوق مدنی',
      'آیین دادرسی مدنی',
      'حقوق تجارت',
      'حقوق جزای عمومی و اختصاصی',
      'آیین دادرسی کیفری',
      'متون فقه',
      'حقوق ثبت',
      'حقوق اساسی',
    ],
    counts: COUNTS,
    weights: WEIGHTS,
    version: 'fixture',
    forecast: {
      pools: {
        [FREE]: { [TEHRAN]: 3, [FARS]: 4, [YAZD]: 2 },
        [VETERANS]: { [TEHRAN]: 2, [FARS]: 2, [YAZD]: 1 },
      },
    },
    ...changes,
  };
}

/** A sheet whose tallies depend only on the subject's question count (20, 15 or 10). */
export function sheetByCount(
  data: ExamData,
  byCount: Readonly<Record<number, readonly [number, number, number]>>,
): ScoreSheet {
  return new ScoreSheet(
    data,
    data.counts.map((n): SubjectTally => [...byCount[n]]),
  );
}

export const PERFECT = { 20: [20, 0, 0], 15: [15, 0, 0], 10: [10, 0, 0] } as const;
export const ALL_WRONG = { 20: [0, 20, 0], 15: [0, 15, 0], 10: [0, 10, 0] } as const;
/** A fifth correct, the rest blank: every subject percentage 20. */
export const FIFTH = { 20: [4, 0, 16], 15: [3, 0, 12], 10: [2, 0, 8] } as const;
/** A mixed sheet: percentages 56.66…, 60 and 63.33…, weighted total 1782. */
export const MIXED = { 20: [13, 5, 2], 15: [10, 3, 2], 10: [7, 2, 1] } as const;
