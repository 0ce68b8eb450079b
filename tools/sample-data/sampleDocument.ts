import type { ExamData, YearModel } from '../../app/src/model/examData.ts';
import { bankVersion } from '../exam-data/version.ts';
import { sampleBank } from './questions.ts';
import { Random } from './random.ts';
import { scoreLists } from './scores.ts';
import {
  counts,
  forecastFigures,
  largestProvince,
  previous,
  provinces,
  provinceWeights,
  quotas,
  registeredTotal,
  scoreFigures,
  smallestProvince,
  subjects,
  tableFigures,
  weights,
} from './shipped.ts';
import { spreadTotal } from './spread.ts';
import { scoreTables } from './tables.ts';

export const defaultSeed = 1405;

// Question 26 is a two-key question in the real bank too; eight more are drawn.
const fixedTwoKeyQuestion = 25;
const twoKeyCount = 9;

// The bundled document of invented data, in the shipped key order.
export function sampleDocument(seed = defaultSeed): ExamData {
  const random = new Random(seed);

  // A province's candidates do about as well in every year and quota.
  const shifts: Record<string, number> = {};
  for (const name of provinces) {
    shifts[name] = name === largestProvince ? 220 : Math.round(random.normal() * 180);
  }

  // Per year, the scores of both quotas together.
  const attended: number[] = [];
  const years = scoreFigures.map((yearFigures, y) => {
    const { base, tables } = scoreTables(tableFigures[y], counts, weights);
    const models: Record<string, YearModel> = {};
    quotas.forEach((quota, q) => {
      const figures = yearFigures[q];
      const sizes = spreadTotal(figures.size, provinces, provinceWeights, random, 0.1, {
        largest: largestProvince,
        largestCount: figures.longest,
        smallest: smallestProvince,
        smallestCount: figures.shortest,
      });
      const { national, pools } = scoreLists(figures, sizes, shifts, random);
      models[quota] = { tables, base, national, pools };
      attended[y] = (attended[y] ?? 0) + national.length;
    });
    return models;
  });

  const others = Array.from({ length: 135 }, (_, q) => q).filter((q) => q !== fixedTwoKeyQuestion);
  const twoKey = new Set([fixedTwoKeyQuestion, ...random.sample(others, twoKeyCount - 1)]);
  const { bank, explanations } = sampleBank(counts, twoKey, random);

  const forecastPools: Record<string, Record<string, number>> = {};
  quotas.forEach((quota, q) => {
    const { total, smallest, largest } = forecastFigures[q];
    forecastPools[quota] = spreadTotal(total, provinces, provinceWeights, random, 0.1, {
      largest: largestProvince,
      largestCount: largest,
      smallest: smallestProvince,
      smallestCount: smallest,
    });
  });
  const registered = spreadTotal(registeredTotal, provinces, provinceWeights, random, 0.1);
  // Listed by size, as a registration office would, not in display order.
  const registeredBySize = Object.fromEntries(
    Object.entries(registered).sort(
      (a, b) => b[1] - a[1] || provinces.indexOf(a[0]) - provinces.indexOf(b[0]),
    ),
  );

  return {
    demo: true,
    links: { services: '', install: '', site: '' },
    years,
    bank,
    provinces,
    quotas,
    subjects,
    counts,
    weights,
    version: bankVersion(bank),
    practice: false,
    explanations,
    forecast: { pools: forecastPools, previous, attended, registered: registeredBySize },
  };
}
