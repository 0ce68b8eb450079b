import { describe, expect, it } from 'vitest';
import { checkDocument } from './check.ts';
import { fixtureDocument } from './testFixture.ts';

type Doc = Record<string, any>;
const free = 'آزاد';
const p1 = 'استان 1';

// Each case breaks one rule of the fixture and names the message it must produce.
const brokenDocuments: [string, (doc: Doc) => void, string][] = [
  ['a missing required field', (d) => delete d.links, 'links: is missing'],
  ['an unknown field', (d) => (d.explanation = []), 'explanation: is not a known field'],
  ['demo not a boolean', (d) => (d.demo = 'yes'), 'demo: must be true or false'],
  ['practice not a boolean', (d) => (d.practice = 1), 'practice: must be true or false'],
  ['a link not a string', (d) => (d.links.site = 3), 'links.site: must be a string'],
  ['a link missing', (d) => delete d.links.services, 'links.services: is missing'],
  ['seven subjects', (d) => d.subjects.pop(), 'subjects: has 7 entries, not 8'],
  ['a count not dividing 60', (d) => (d.counts[7] = 7), 'counts[7]: 7 does not divide 60'],
  ['counts adding up to 130', (d) => (d.counts[7] = 5), 'counts: add up to 130, not 135'],
  ['a count as text', (d) => (d.counts[2] = '20'), 'counts[2]: must be an integer'],
  [
    'weights breaking 3060',
    (d) => (d.weights[7] = 2),
    'weights: add up to 18, but the weighted score needs 17',
  ],
  ['134 questions', (d) => d.bank.pop(), 'bank: has 134 entries, not 135'],
  ['134 explanations', (d) => d.explanations.pop(), 'explanations: has 134 entries, not 135'],
  [
    'an explanation not a string',
    (d) => (d.explanations[3] = 7),
    'explanations[3]: must be a string',
  ],
  ['a row of five', (d) => d.bank[4].splice(1, 1), 'bank[4]: has 5 elements, not 6'],
  ['an option not a string', (d) => (d.bank[9][2] = 2), 'bank[9][2]: must be a string'],
  ['key 5', (d) => (d.bank[26][5] = 5), 'bank[26][5]: key 5 is outside 1 to 4'],
  ['key 0 in a list', (d) => (d.bank[26][5] = [1, 0]), 'bank[26][5]: key 0 is outside 1 to 4'],
  ['three keys', (d) => (d.bank[1][5] = [1, 2, 3]), 'bank[1][5]: lists 3 keys, not 1 or 2'],
  ['no key', (d) => (d.bank[1][5] = []), 'bank[1][5]: lists 0 keys, not 1 or 2'],
  [
    'a key as text',
    (d) => (d.bank[1][5] = '2'),
    'bank[1][5]: must be an integer or a list of integers',
  ],
  [
    'a fractional key',
    (d) => (d.bank[1][5] = [2.5]),
    'bank[1][5]: must be an integer or a list of integers',
  ],
  ['one year', (d) => d.years.pop(), 'years: has 1 entries, not 2'],
  ['a quota missing in a year', (d) => delete d.years[1][free], `years[1]["${free}"]: is missing`],
  [
    'an empty model beside forecast',
    (d) => (d.years[0][free] = {}),
    `years[0]["${free}"]: is empty, which only a document without forecast allows`,
  ],
  [
    'seven tables',
    (d) => d.years[0][free].tables.pop(),
    `years[0]["${free}"].tables: has 7 entries, not 8`,
  ],
  [
    'a short table',
    (d) => (d.years[0][free].tables[7] = new Array(40).fill(0)),
    `years[0]["${free}"].tables[7]: has 40 numbers, fewer than 41`,
  ],
  [
    'tables without base',
    (d) => delete d.years[0][free].base,
    `years[0]["${free}"].base: is missing`,
  ],
  [
    'a linear model with eight betas',
    (d) => {
      d.years[1][free].tables = null;
      d.years[1][free].beta = [1, 2, 3, 4, 5, 6, 7, 8];
    },
    `years[1]["${free}"].beta: has 8 entries, not 9`,
  ],
  [
    'neither model',
    (d) => delete d.years[1][free].tables,
    `years[1]["${free}"]: has neither tables nor beta`,
  ],
  [
    'an unsorted national list',
    (d) => d.years[0][free].national.splice(1, 0, 50),
    `years[0]["${free}"].national[2]: 1 follows 50; the list must ascend`,
  ],
  [
    'a fractional score',
    (d) => (d.years[0][free].national[0] = 0.5),
    `years[0]["${free}"].national[0]: must be an integer`,
  ],
  [
    'an unsorted pool',
    (d) => (d.years[0][free].pools[p1] = [3, 2]),
    `years[0]["${free}"].pools["${p1}"][1]: 2 follows 3; the list must ascend`,
  ],
  [
    'an empty pool',
    (d) => (d.years[0][free].pools[p1] = []),
    `years[0]["${free}"].pools["${p1}"]: is empty`,
  ],
  [
    'a province missing in a pool',
    (d) => delete d.years[1][free].pools[p1],
    `years[1]["${free}"].pools["${p1}"]: is missing`,
  ],
  [
    'a pool of another province',
    (d) => (d.years[1][free].pools['تهرانن'] = [1]),
    `years[1]["${free}"].pools["تهرانن"]: is not a listed province`,
  ],
  [
    'a forecast count of 0',
    (d) => (d.forecast.pools[free][p1] = 0),
    `forecast.pools["${free}"]["${p1}"]: 0 candidates; at least 1 is needed`,
  ],
  [
    'a province missing in the forecast',
    (d) => delete d.forecast.pools[free][p1],
    `forecast.pools["${free}"]["${p1}"]: is missing`,
  ],
  [
    'a quota missing in the forecast',
    (d) => delete d.forecast.pools[free],
    `forecast.pools["${free}"]: is missing`,
  ],
  ['forecast without pools', (d) => delete d.forecast.pools, 'forecast.pools: is missing'],
  [
    'three previous counts',
    (d) => d.forecast.previous.push(1),
    'forecast.previous: has 3 entries, not 2',
  ],
  ['a quota without pass mark', (d) => d.quotas.push('بومی'), 'quotas[2]: "بومی" has no pass mark'],
  ['a quota twice', (d) => (d.quotas[1] = free), `quotas[1]: "${free}" is listed twice`],
  ['thirty provinces', (d) => d.provinces.pop(), 'provinces: has 30 entries, not 31'],
  ['a province twice', (d) => (d.provinces[5] = p1), `provinces[5]: "${p1}" is listed twice`],
  [
    'a province called score',
    (d) => (d.provinces[30] = 'score'),
    'provinces[30]: "score" is reserved',
  ],
  [
    'a province called country',
    (d) => (d.provinces[30] = 'country'),
    'provinces[30]: "country" is reserved',
  ],
];

describe('checkDocument', () => {
  it('accepts the valid fixture, with and without the optional fields', () => {
    expect(checkDocument(fixtureDocument())).toEqual([]);
    const bare = fixtureDocument();
    for (const key of ['version', 'practice', 'explanations', 'forecast']) delete bare[key];
    bare.years[0][free] = {}; // allowed once forecast is gone
    expect(checkDocument(bare)).toEqual([]);
  });

  it('accepts bare-number keys, null explanations and the linear model', () => {
    const doc = fixtureDocument();
    doc.bank[0][5] = 3;
    doc.bank[1][5] = [2, 4];
    doc.explanations = null;
    doc.years[1][free].tables = null;
    doc.years[1][free].beta = [1, 2, 3, 4, 5, 6, 7, 8, 9];
    expect(checkDocument(doc)).toEqual([]);
  });

  it.each(brokenDocuments)('reports %s', (_, breakIt, message) => {
    const doc = fixtureDocument();
    breakIt(doc);
    expect(checkDocument(doc)).toContain(message);
  });

  it('reports every fault, not only the first', () => {
    const doc = fixtureDocument();
    doc.bank[3][5] = 9;
    doc.bank[7][5] = 0;
    doc.demo = null;
    expect(checkDocument(doc)).toEqual([
      'demo: must be true or false',
      'bank[3][5]: key 9 is outside 1 to 4',
      'bank[7][5]: key 0 is outside 1 to 4',
    ]);
  });

  it('refuses what is not an object', () => {
    expect(checkDocument([1, 2])).toEqual(['document: must be a JSON object']);
  });
});
