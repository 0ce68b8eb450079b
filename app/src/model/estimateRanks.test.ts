import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import type { ExamData, ScoredYearModel, YearModel, YearModels } from './examData';
import { referenceEstimateRanks } from './testing/referenceEstimate';
import { estimateRanks } from './estimateRanks';
import { blankSheet, ScoreSheet, type SubjectTally } from './scoreSheet';
import {
  ALL_WRONG,
  COUNTS,
  examData,
  FARS,
  FIFTH,
  FREE,
  MIXED,
  PERFECT,
  sheetByCount,
  TEHRAN,
  VETERANS,
  YAZD,
} from './testing/testFixtures';

const withForecast = examData();
const withoutForecast = examData({ forecast: undefined });

/** The fixture's years with the quota's model of year `index` changed. */
function changeYear(
  data: ExamData,
  index: number,
  quota: string,
  change: (model: ScoredYearModel) => YearModels[string],
): ExamData['years'] {
  return data.years.map((year, i) =>
    i === index ? { ...year, [quota]: change(year[quota] as ScoredYearModel) } : year,
  );
}

const entries = (sheet: ScoreSheet, quota: string) =>
  estimateRanks(sheet, quota).map((estimate) => [...estimate]);

describe('estimateRanks with a forecast', () => {
  // Hand-counted against the fixture's lists; the 1405 column lists the provinces in the order of
  // `provinces` and ends with the national rank.
  it.each([
    [
      'the blank sheet',
      () => blankSheet(withForecast),
      FREE,
      [
        [
          ['score', 301],
          ['country', 6],
          [TEHRAN, 3],
          [FARS, 3],
          [YAZD, 2],
        ],
        [
          ['score', 310],
          ['country', 8],
          [YAZD, 4],
          [TEHRAN, 4],
          [FARS, 2],
        ],
        // x = 1.4, 2.33… and 1.25: the ranks 2, 3 and 2, ahead 4.98… gives 6, not 1 + 1 + 2 + 1.
        [
          ['score', 306],
          [TEHRAN, 2],
          [FARS, 3],
          [YAZD, 2],
          ['country', 6],
        ],
      ],
    ],
    [
      'everything correct (x = 0 in two provinces)',
      () => sheetByCount(withForecast, PERFECT),
      FREE,
      [
        [
          ['score', 1201],
          ['country', 2],
          [TEHRAN, 2],
          [FARS, 1],
          [YAZD, 1],
        ],
        [
          ['score', 1210],
          ['country', 2],
          [YAZD, 1],
          [TEHRAN, 2],
          [FARS, 1],
        ],
        [
          ['score', 1206],
          [TEHRAN, 2],
          [FARS, 1],
          [YAZD, 1],
          ['country', 2],
        ],
      ],
    ],
    [
      'everything wrong (lowest 1403 score, below every score of two provinces)',
      () => sheetByCount(withForecast, ALL_WRONG),
      FREE,
      [
        [
          ['score', 1],
          ['country', 11],
          [TEHRAN, 6],
          [FARS, 4],
          [YAZD, 3],
        ],
        [
          ['score', 10],
          ['country', 10],
          [YAZD, 5],
          [TEHRAN, 5],
          [FARS, 2],
        ],
        // Yazd's x is its whole count 2, so 1 + 2 is held at 2.
        [
          ['score', 6],
          [TEHRAN, 3],
          [FARS, 4],
          [YAZD, 2],
          ['country', 8],
        ],
      ],
    ],
    [
      'a fifth correct (x = 0.5 rounds up)',
      () => sheetByCount(withForecast, FIFTH),
      FREE,
      [
        [
          ['score', 481],
          ['country', 5],
          [TEHRAN, 3],
          [FARS, 2],
          [YAZD, 2],
        ],
        [
          ['score', 490],
          ['country', 4],
          [YAZD, 1],
          [TEHRAN, 3],
          [FARS, 2],
        ],
        [
          ['score', 486],
          [TEHRAN, 2],
          [FARS, 3],
          [YAZD, 2],
          ['country', 4],
        ],
      ],
    ],
    [
      'the blank sheet under the other quota',
      () => blankSheet(withForecast),
      VETERANS,
      [
        [
          ['score', 301],
          ['country', 3],
          [TEHRAN, 2],
          [FARS, 2],
          [YAZD, 1],
        ],
        [
          ['score', 310],
          ['country', 3],
          [YAZD, 1],
          [TEHRAN, 2],
          [FARS, 2],
        ],
        [
          ['score', 306],
          [TEHRAN, 2],
          [FARS, 2],
          [YAZD, 1],
          ['country', 4],
        ],
      ],
    ],
  ])('%s', (_, makeSheet, quota, expected) => {
    expect(entries(makeSheet(), quota)).toEqual(expected);
  });

  it('holds every rank within the expected counts', () => {
    // Below every past score: each province's share is 1, so x = n and 1 + n is held at n.
    const years = withForecast.years.map((year) => ({
      ...year,
      [FREE]: { ...(year[FREE] as ScoredYearModel), base: -5000 },
    }));
    const estimates = estimateRanks(blankSheet(examData({ years })), FREE);
    expect([...estimates[2]]).toEqual([
      ['score', -4700],
      [TEHRAN, 3],
      [FARS, 4],
      [YAZD, 2],
      ['country', 9],
    ]);
  });

  it('refuses an incomplete sheet instead of scoring it NaN', () => {
    // 25 correct of 20 indexes past the table.
    const sheet = blankSheet(withForecast);
    sheet.tallies[0] = [25, 0, -5];
    expect(() => estimateRanks(sheet, FREE)).toThrow(RangeError);
  });

  it('recomputes from the tallies as they stand', () => {
    const sheet = blankSheet(withForecast);
    expect(estimateRanks(sheet, FREE)[0].get('score')).toBe(301);
    sheet.setCorrect(7, 10);
    // 10 more correct answers of weight 1 add 4 × 10 − 10 = 30 to the 1403 raw score.
    expect(estimateRanks(sheet, FREE)[0].get('score')).toBe(331);
  });
});

describe('estimateRanks without a forecast', () => {
  it.each([
    [
      'the blank sheet',
      () => blankSheet(withoutForecast),
      [
        ['score', 306],
        ['country', 7],
        [TEHRAN, 4],
        [FARS, 3],
        [YAZD, 3],
      ],
    ],
    [
      'a fifth correct',
      () => sheetByCount(withoutForecast, FIFTH),
      [
        ['score', 486],
        ['country', 5],
        [TEHRAN, 3],
        [FARS, 2],
        [YAZD, 2],
      ],
    ],
  ])('averages %s in the first year’s key order', (_, makeSheet, expected) => {
    const estimates = estimateRanks(makeSheet(), FREE);
    expect(estimates).toHaveLength(3);
    expect([...estimates[2]]).toEqual(expected);
  });

  it('skips keys the last year lacks', () => {
    const years = changeYear(withoutForecast, 1, FREE, (model) => {
      const { [YAZD]: _, ...pools } = model.pools;
      return { ...model, pools };
    });
    const estimates = estimateRanks(blankSheet(examData({ years, forecast: undefined })), FREE);
    expect([...estimates[2].keys()]).toEqual(['score', 'country', TEHRAN, FARS]);
  });

  it.each([0, 1])('gives an empty estimate when year %d has no model', (index) => {
    const years = changeYear(withoutForecast, index, VETERANS, () => ({}));
    const estimates = estimateRanks(blankSheet(examData({ years, forecast: undefined })), VETERANS);
    expect(estimates[index].size).toBe(0);
    expect(estimates[1 - index].get('score')).toBe(index === 0 ? 310 : 301);
    expect(estimates[2].size).toBe(0);
  });
});

describe('the linear model', () => {
  // Mixed sheet percentages 170/3 (×4), 60 (×3), 190/3: 10 + 68 + 90 + 190 = 358.
  const beta = [10, 0.3, 0.3, 0.3, 0.3, 0.5, 0.5, 0.5, 3];
  it.each([
    ['tables null', (model: ScoredYearModel) => ({ ...model, tables: null, beta })],
    ['no tables', ({ national, pools }: ScoredYearModel) => ({ beta, national, pools })],
  ])('scores with beta when %s', (_, linear) => {
    const data = examData({ years: changeYear(withForecast, 0, FREE, linear) });
    const [first, second] = estimateRanks(sheetByCount(data, MIXED), FREE);
    expect([...first].slice(0, 2)).toEqual([
      ['score', 358],
      ['country', 6],
    ]);
    // 1404 keeps its table: (4 × 13 + 2) × 10 + 42 × 6 + 29 + 10 = 831.
    expect(second.get('score')).toBe(831);
  });
});

describe('estimateRanks against the plain reference', () => {
  // Small random documents of every shape the rules allow: table and linear models, pools in
  // another order in each year, a province the last year lacks or a year without a model (both
  // only without a forecast), names that objects know as members.
  const names = ['تهران', 'فارس', 'یزد', 'قم', 'constructor', '__proto__', 'toString', 'a b'];
  const scoreList = fc
    .array(fc.integer({ min: -1500, max: 2500 }), { minLength: 1, maxLength: 12 })
    .map((list) => list.sort((a, b) => a - b));
  const tables = fc.array(
    fc.array(fc.double({ min: -50, max: 150, noNaN: true }), { minLength: 81, maxLength: 81 }),
    { minLength: 8, maxLength: 8 },
  );
  const beta = fc.array(fc.double({ min: -20, max: 20, noNaN: true }), {
    minLength: 9,
    maxLength: 9,
  });
  // Whole and half bases exercise the rounding of halves.
  const base = fc.oneof(
    fc.integer({ min: -800, max: 800 }),
    fc.double({ min: -800, max: 800, noNaN: true }),
  );

  const model = (provinces: string[]): fc.Arbitrary<YearModel> =>
    fc
      .tuple(
        fc.oneof(
          fc.record({ tables, base }),
          fc.record({ tables: fc.constant(null), beta }),
          fc.record({ beta }),
        ),
        fc.shuffledSubarray(provinces, { minLength: provinces.length }),
        fc.array(scoreList, { minLength: provinces.length, maxLength: provinces.length }),
      )
      .map(([scoring, order, lists]) => {
        // Object.fromEntries makes `__proto__` an own key, as the page's JSON decoder does.
        const pools = Object.fromEntries(order.map((name, i) => [name, lists[i]]));
        const national = lists.flat().sort((a, b) => a - b);
        return { ...scoring, national, pools } as YearModel;
      });

  const document = fc
    .tuple(fc.shuffledSubarray(names, { minLength: 2, maxLength: 5 }), fc.boolean(), fc.nat())
    .chain(([provinces, withForecast, gap]) => {
      const counts = fc.array(fc.integer({ min: 1, max: 500 }), {
        minLength: provinces.length,
        maxLength: provinces.length,
      });
      const lastYear = withForecast ? provinces : provinces.slice(0, -1 - (gap % 2));
      const year = (list: string[]) =>
        withForecast
          ? model(list)
          : fc.oneof({ weight: 4, arbitrary: model(list) }, fc.constant({}));
      return fc.tuple(year(provinces), year(lastYear), counts).map(([first, last, expected]) =>
        examData({
          provinces,
          years: [{ [FREE]: first }, { [FREE]: last }],
          forecast: withForecast
            ? { pools: { [FREE]: Object.fromEntries(provinces.map((p, i) => [p, expected[i]])) } }
            : undefined,
        }),
      );
    });

  const tallies = fc.tuple(
    ...COUNTS.map((n) =>
      fc
        .tuple(fc.integer({ min: 0, max: n }), fc.integer({ min: 0, max: n }))
        .map(([a, b]): SubjectTally => {
          const correct = Math.min(a, n - Math.min(b, n - a));
          const wrong = Math.min(b, n - correct);
          return [correct, wrong, n - correct - wrong];
        }),
    ),
  );

  const inOrder = (estimates: Map<string, number>[]) => estimates.map((estimate) => [...estimate]);

  it('gives the same maps, in the same key order, on many random documents and sheets', () => {
    fc.assert(
      fc.property(document, fc.array(tallies, { minLength: 1, maxLength: 8 }), (data, sheets) => {
        // Several sheets per document, so that the later ones reuse the document's plan.
        for (const tally of sheets) {
          const sheet = new ScoreSheet(data, tally);
          expect(inOrder(estimateRanks(sheet, FREE))).toEqual(
            inOrder(referenceEstimateRanks(sheet, FREE)),
          );
        }
      }),
      { numRuns: 1500 },
    );
  });
});
