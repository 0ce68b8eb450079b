// The smallest document that keeps every rule: the fixed 8 subjects, 135 questions and 31
// provinces, but score lists of one or two entries.
export const fixtureProvinces = Array.from({ length: 31 }, (_, i) => `استان ${i + 1}`);
export const fixtureQuotas = ['آزاد', 'ایثارگران'];
const counts = [20, 20, 20, 20, 15, 15, 15, 10];

function model() {
  const pools = Object.fromEntries(fixtureProvinces.map((name, i) => [name, [i, i + 100]]));
  return {
    tables: counts.map(() => Array.from({ length: 81 }, (_, k) => k * 10)),
    base: 1000,
    national: Object.values(pools)
      .flat()
      .sort((a, b) => a - b),
    pools,
  };
}

export function fixtureDocument(): Record<string, any> {
  const each = <T>(make: () => T) => Object.fromEntries(fixtureQuotas.map((q) => [q, make()]));
  return {
    demo: false,
    links: { services: '', install: '', site: '' },
    years: [each(model), each(model)],
    bank: Array.from({ length: 135 }, (_, q) => [
      `سؤال ${q + 1}`,
      'الف',
      'ب',
      'ج',
      'د',
      [1 + (q % 4)],
    ]),
    provinces: [...fixtureProvinces],
    quotas: [...fixtureQuotas],
    subjects: counts.map((_, s) => `درس ${s + 1}`),
    counts: [...counts],
    weights: [3, 3, 2, 2, 2, 2, 2, 1],
    version: '',
    practice: false,
    explanations: Array.from({ length: 135 }, (_, q) => `پاسخ ${q + 1}`),
    forecast: {
      pools: each(() => Object.fromEntries(fixtureProvinces.map((name) => [name, 10]))),
      previous: [1, 2],
      attended: [3, 4],
      registered: Object.fromEntries(fixtureProvinces.map((name) => [name, 5])),
    },
  };
}
