// Time of one estimateRanks call, warm, per quota and sheet. Uses the sample document when its
// generator is present (or the document given as the first argument), else a synthetic one of
// the same shape and list sizes.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  blankSheet,
  ScoreSheet,
  type ExamData,
  type ScoredYearModel,
  type SubjectTally,
} from '../app/src/model/index';

const ROOT = fileURLToPath(new URL('..', import.meta.url));
const GENERATOR = join(ROOT, 'tools/sample-data/generate.ts');
const WARM_CALLS = 20_000;
const TIMED_CALLS = 50_000;

const PROVINCES = [
  'آذربایجان شرقی',
  'آذربایجان غربی',
  'اردبیل',
  'اصفهان',
  'البرز',
  'ایلام',
  'بوشهر',
  'تهران',
  'چهارمحال و بختیاری',
  'خراسان جنوبی',
  'خراسان رضوی',
  'خراسان شمالی',
  'خوزستان',
  'زنجان',
  'سمنان',
  'سیستان و بلوچستان',
  'فارس',
  'قزوین',
  'قم',
  'کردستان',
  'کرمان',
  'کرمانشاه',
  'کهگیلویه و بویراحمد',
  'گلستان',
  'گیلان',
  'لرستان',
  'مازندران',
  'مرکزی',
  'هرمزگان',
  'همدان',
  'یزد',
];
const COUNTS = [20, 20, 20, 20, 15, 15, 15, 10];
const WEIGHTS = [3, 3, 2, 2, 2, 2, 2, 1];

function loadDocument(): { data: ExamData; source: string } {
  const given = process.argv[2];
  if (given) {
    return { data: JSON.parse(readFileSync(given, 'utf8')) as ExamData, source: given };
  }
  if (!existsSync(GENERATOR)) {
    return { data: syntheticDocument(), source: 'synthetic document' };
  }
  const dir = mkdtempSync(join(tmpdir(), 'zarvel-bench-'));
  try {
    const out = join(dir, 'sample.json');
    execFileSync('npx', ['tsx', GENERATOR, out], { cwd: ROOT, stdio: 'inherit' });
    return {
      data: JSON.parse(readFileSync(out, 'utf8')) as ExamData,
      source: relative(ROOT, GENERATOR),
    };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Deterministic, so runs compare.
function random(seed: number): () => number {
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function syntheticYear(
  next: () => number,
  size: number,
  low: number,
  high: number,
  base: number,
): ScoredYearModel {
  const shares = PROVINCES.map((p) => (p === 'تهران' ? 20 : 1 + next() * 3));
  const sum = shares.reduce((a, b) => a + b, 0);
  const pools: Record<string, number[]> = {};
  const national: number[] = [];
  PROVINCES.forEach((p, i) => {
    const length = i === 0 ? 0 : Math.round((size * shares[i]) / sum);
    pools[p] = [];
    for (let j = 0; j < length; j++) {
      // Roughly bell-shaped between the year's lowest and highest score.
      const u = (next() + next() + next()) / 3;
      pools[p].push(Math.round(low + u * (high - low)));
    }
  });
  // The first province takes the rounding remainder so the national size is exact.
  const rest = size - PROVINCES.slice(1).reduce((a, p) => a + pools[p].length, 0);
  for (let j = 0; j < rest; j++) {
    pools[PROVINCES[0]].push(Math.round(low + next() * (high - low)));
  }
  for (const p of PROVINCES) {
    pools[p].sort((a, b) => a - b);
    national.push(...pools[p]);
  }
  national.sort((a, b) => a - b);
  // Each subject spans 3.5 × 180 × weight between all wrong and all correct.
  const tables = COUNTS.map((n, s) =>
    Array.from({ length: 81 }, (_, k) => ((Math.min(k, 4 * n) - n) * 630 * WEIGHTS[s]) / (3 * n)),
  );
  return { tables, base, national, pools };
}

function syntheticDocument(): ExamData {
  const next = random(1405);
  const forecastPool = (total: number) =>
    Object.fromEntries(PROVINCES.map((p) => [p, Math.max(1, Math.round(total / 31))]));
  return {
    demo: true,
    links: { services: '', install: '', site: '' },
    years: [
      {
        آزاد: syntheticYear(next, 86_472, -3757, 12_098, 3300.61),
        ایثارگران: syntheticYear(next, 11_981, 809, 10_436, 3300.61),
      },
      {
        آزاد: syntheticYear(next, 84_162, -2499, 12_869, 3492.32),
        ایثارگران: syntheticYear(next, 10_965, 4, 11_659, 3492.32),
      },
    ],
    bank: [],
    provinces: PROVINCES,
    quotas: ['آزاد', 'ایثارگران'],
    subjects: COUNTS.map((_, s) => `subject ${s + 1}`),
    counts: COUNTS,
    weights: WEIGHTS,
    version: 'synthetic',
    forecast: { pools: { آزاد: forecastPool(94_598), ایثارگران: forecastPool(12_717) } },
  };
}

function sheetOf(data: ExamData, tally: (n: number) => SubjectTally): ScoreSheet {
  return new ScoreSheet(data, data.counts.map(tally));
}

function measure(sheet: ScoreSheet, quota: string): { mean: number; p99: number; check: number } {
  let check = 0;
  for (let i = 0; i < WARM_CALLS; i++) {
    check += sheet.estimateRanks(quota)[2].size;
  }
  const start = process.hrtime.bigint();
  for (let i = 0; i < TIMED_CALLS; i++) {
    check += sheet.estimateRanks(quota)[2].size;
  }
  const mean = Number(process.hrtime.bigint() - start) / TIMED_CALLS / 1000;
  const samples = new Float64Array(TIMED_CALLS);
  for (let i = 0; i < TIMED_CALLS; i++) {
    const t0 = process.hrtime.bigint();
    check += sheet.estimateRanks(quota)[2].size;
    samples[i] = Number(process.hrtime.bigint() - t0) / 1000;
  }
  samples.sort();
  return { mean, p99: samples[Math.floor(TIMED_CALLS * 0.99)], check };
}

const { data, source } = loadDocument();
const sheets: [string, ScoreSheet][] = [
  ['blank', blankSheet(data)],
  ['perfect', sheetOf(data, (n) => [n, 0, 0])],
  // About two thirds right and a quarter wrong in every subject.
  [
    'middle',
    sheetOf(data, (n) => {
      const correct = Math.round(n * 0.65);
      const wrong = Math.round(n * 0.25);
      return [correct, wrong, n - correct - wrong];
    }),
  ],
];

console.log(`estimateRanks, ${source}, ${TIMED_CALLS} warm calls each (goal: <= 20 µs per call)`);
let checks = 0;
for (const quota of data.quotas) {
  for (const [name, sheet] of sheets) {
    const { mean, p99, check } = measure(sheet, quota);
    checks += check;
    const score = sheet.estimateRanks(quota)[2].get('score');
    console.log(
      `  ${quota.padEnd(10)} ${name.padEnd(8)} score ${String(score).padStart(6)}  ` +
        `mean ${mean.toFixed(2)} µs  p99 ${p99.toFixed(2)} µs`,
    );
  }
}
if (checks === 0) {
  throw new Error('no estimates were made');
}
