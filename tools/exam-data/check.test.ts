import { describe, expect, it } from 'vitest';
import { checkDocument } from './check.ts';
import { fixtureDocument } from './testing/testFixture.ts';

type Doc = Record<string, any>;
const free = 'آزاد';
const p1 = 'استان 1';
const model = (d: Doc, y: number) => d.years[y][free];

// Renames a province everywhere, keeping every key order. Object.fromEntries makes `__proto__` an
// own key, as JSON.parse does.
function renameProvince(d: Doc, from: string, to: string) {
  const rename = (object: Record<string, unknown>) =>
    Object.fromEntries(Object.entries(object).map(([k, v]) => [k === from ? to : k, v]));
  d.provinces = d.provinces.map((name: string) => (name === from ? to : name));
  for (const year of d.years)
    for (const quota of Object.keys(year)) {
      year[quota].pools = rename(year[quota].pools);
    }
  for (const quota of Object.keys(d.forecast.pools)) {
    d.forecast.pools[quota] = rename(d.forecast.pools[quota]);
  }
  d.forecast.registered = rename(d.forecast.registered);
}

const nestedArrays = (depth: number) => {
  let value: unknown[] = [];
  for (let i = 0; i < depth; i++) value = [value];
  return value;
};

// Each case breaks one rule of the fixture and names the message it must produce.
const brokenDocuments: [string, (doc: Doc) => void, string][] = [
  ['a missing required field', (d) => delete d.links, 'links: is missing'],
  ['an unknown field', (d) => (d.explanation = []), 'explanation: is not a known field'],
  ['demo not a boolean', (d) => (d.demo = 'yes'), 'demo: must be true or false'],
  ['practice not a boolean', (d) => (d.practice = 1), 'practice: must be true or false'],
  ['a link not a string', (d) => (d.links.site = 3), 'links.site: must be a string'],
  ['a link missing', (d) => delete d.links.services, 'links.services: is missing'],
  ...['javascript:alert(1)', 'http://zarvel.ir/', 'zarvel'].map(
    (address): [string, (d: Doc) => void, string] => [
      `a services link ${address}`,
      (d) => (d.links.services = address),
      `links.services: "${address}" must be an https address or empty`,
    ],
  ),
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
    'two equal keys',
    (d) => (d.bank[1][5] = [2, 2]),
    'bank[1][5]: lists key 2 twice; a two-key question needs two different keys',
  ],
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
    'a forecast count too large to add up',
    (d) => (d.forecast.pools[free][p1] = 1e308),
    `forecast.pools["${free}"]["${p1}"]: 1e+308 candidates; at most 9007199254740991 can be counted`,
  ],
  [
    'forecast counts that add up past exact integers',
    (d) => {
      for (const name of Object.keys(d.forecast.pools[free])) {
        d.forecast.pools[free][name] = Number.MAX_SAFE_INTEGER;
      }
    },
    `forecast.pools["${free}"]: its counts add up to 279223176896970721 candidates; ` +
      'at most 9007199254740991 can be counted',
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
  ['an empty quota', (d) => (d.quotas[1] = ''), 'quotas[1]: is empty'],
  [
    'a quota that looks like another',
    (d) => d.quotas.push('ايثارگران'),
    'quotas[2]: "ايثارگران" reads the same as quotas[1] "ایثارگران"',
  ],
  ['thirty provinces', (d) => d.provinces.pop(), 'provinces: has 30 entries, not 31'],
  ['a province twice', (d) => (d.provinces[5] = p1), `provinces[5]: "${p1}" is listed twice`],
  ['an empty province', (d) => renameProvince(d, 'استان 4', ''), 'provinces[3]: is empty'],
  [
    'a blank province',
    (d) => renameProvince(d, 'استان 4', ' \u00a0\u200f'),
    String.raw`provinces[3]: " \u00a0\u200f" is blank`,
  ],
  [
    'a province that looks like another',
    (d) => renameProvince(d, 'استان 8', 'استان\u00a01'),
    String.raw`provinces[7]: "استان\u00a01" reads the same as provinces[0] "استان 1"`,
  ],
  [
    'a province with a mark at its start',
    (d) => renameProvince(d, 'استان 8', '\u200fاستان 8'),
    String.raw`provinces[7]: "\u200fاستان 8" begins or ends with white space or an invisible ` +
      'mark, which a candidate does not type',
  ],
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
  [
    'a province named by an integer text',
    (d) => renameProvince(d, 'استان 31', '12'),
    'provinces[30]: "12" is an integer text, which JavaScript orders before every other key of ' +
      'an object, so the estimate would not list the provinces in the order of pools',
  ],

  // Names of inherited members are provinces like any other: each must be an own member.
  ...['constructor', 'toString', 'valueOf', '__proto__'].flatMap(
    (name): [string, (d: Doc) => void, string][] => [
      [
        `a province called ${name} missing from one pools object`,
        (d) => {
          renameProvince(d, p1, name);
          delete d.years[1][free].pools[name];
        },
        `years[1]["${free}"].pools.${name}: is missing`,
      ],
      [
        `a province called ${name} missing from forecast.pools`,
        (d) => {
          renameProvince(d, p1, name);
          delete d.forecast.pools[free][name];
        },
        `forecast.pools["${free}"].${name}: is missing`,
      ],
    ],
  ),

  // Unknown members, in every nested object.
  ['an unknown link', (d) => (d.links.shop = ''), 'links.shop: is not a known field'],
  [
    'a year model holding 100,000 nested arrays',
    (d) => (model(d, 0).extra = nestedArrays(100_000)),
    `years[0]["${free}"].extra: is not a known field`,
  ],
  [
    'a year model for a quota that is not listed',
    (d) => (d.years[0]['بومی'] = model(d, 0)),
    'years[0]["بومی"]: is not a listed quota',
  ],
  [
    'forecast counts for a quota that is not listed',
    (d) => (d.forecast.pools['بومی'] = d.forecast.pools[free]),
    'forecast.pools["بومی"]: is not a listed quota',
  ],
  [
    'a registered count for a province that is not listed',
    (d) => (d.forecast.registered['تهرانن'] = 1),
    'forecast.registered["تهرانن"]: is not a listed province',
  ],

  // The national list must count the same candidates as the province lists.
  [
    'an empty national list',
    (d) => (model(d, 0).national = []),
    `years[0]["${free}"].national: has 0 entries, but its province lists hold 62; ` +
      'it must be their merge',
  ],
  [
    'a national list one short',
    (d) => model(d, 1).national.pop(),
    `years[1]["${free}"].national: has 61 entries, but its province lists hold 62; ` +
      'it must be their merge',
  ],
  [
    'a national list with another score',
    (d) => (model(d, 0).national[0] = -1),
    `years[0]["${free}"].national[0]: -1, but the merge of the province lists has 0 there`,
  ],
  [
    'a province list changed without the national list',
    (d) => (model(d, 0).pools[p1] = [0, 200]),
    `years[0]["${free}"].national[31]: 100, but the merge of the province lists has 101 there`,
  ],

  // Every raw score a complete sheet can reach must be a finite number.
  [
    'a base and a table entry that add up past the largest number',
    (d) => {
      model(d, 0).base = 1e308;
      model(d, 0).tables[3] = new Array(81).fill(1e308);
    },
    `years[0]["${free}"]: its highest possible raw score overflows to Infinity`,
  ],
  [
    'tables that add up below the smallest number',
    (d) => {
      model(d, 0).tables[0] = new Array(81).fill(-1e308);
      model(d, 0).tables[1] = new Array(81).fill(-1e308);
    },
    `years[0]["${free}"]: its lowest possible raw score overflows to -Infinity`,
  ],
  [
    'a linear model whose best sheet overflows',
    (d) => {
      model(d, 1).tables = null;
      model(d, 1).beta = [1e308, 1e306, 0, 0, 0, 0, 0, 0, 0];
    },
    `years[1]["${free}"]: its highest possible raw score overflows to Infinity`,
  ],
  [
    'two years whose finite scores overflow in the 1405 mean',
    (d) => {
      model(d, 0).base = 1e308;
      model(d, 1).base = 1e308;
    },
    `years[1]["${free}"]: its highest possible score and that of years[0] overflow to ` +
      'Infinity when added for the 1405 score',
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
    doc.links.services = 'https://zarvel.ir/services';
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

  it('accepts inherited member names as provinces that are given everywhere', () => {
    for (const name of ['constructor', 'toString', 'valueOf', '__proto__']) {
      const doc = fixtureDocument();
      renameProvince(doc, p1, name);
      expect(checkDocument(doc)).toEqual([]);
    }
  });

  it('refuses exactly the province names that objects reorder', () => {
    const firstKey = (name: string) => Object.keys({ a: 1, [name]: 2 })[0];
    for (const name of ['0', '12', '4294967294']) {
      expect(firstKey(name)).toBe(name);
      const doc = fixtureDocument();
      renameProvince(doc, 'استان 31', name);
      expect(checkDocument(doc)).toHaveLength(1);
    }
    for (const name of ['012', '-1', '1.5', '1e3', '+1', '4294967295', '۱۲', '١٢']) {
      expect(firstKey(name)).toBe('a');
      const doc = fixtureDocument();
      renameProvince(doc, 'استان 31', name);
      expect(checkDocument(doc)).toEqual([]);
    }
  });

  it('refuses what is not an object', () => {
    expect(checkDocument([1, 2])).toEqual(['document: must be a JSON object']);
  });
});
