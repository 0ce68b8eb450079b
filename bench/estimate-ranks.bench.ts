// Time of one estimateRanks call, warm, per quota and sheet, on the bundled sample document
// (or the document given as the first argument), beside the plain reference version in the
// same run; then both over random sheets, whose estimates must be identical.
import { readFileSync } from 'node:fs';
import { isDeepStrictEqual } from 'node:util';
import {
  blankSheet,
  estimateRanks,
  ScoreSheet,
  type ExamData,
  type SubjectTally,
  type YearEstimate,
} from '../app/src/model/index';
import { referenceEstimateRanks } from '../app/src/model/testing/referenceEstimate';
import { sampleDocument } from '../tools/sample-data/sampleDocument';
import { median } from './stats';

const WARM_CALLS = 20_000;
const TIMED_CALLS = 50_000;
const RANDOM_SHEETS = 12_000;
const GOAL_MICROSECONDS = 15;

type Estimate = (sheet: ScoreSheet, quota: string) => YearEstimate[];
const versions: [string, Estimate][] = [
  ['reference', referenceEstimateRanks],
  ['planned', estimateRanks],
];

function loadDocument(): { data: ExamData; source: string } {
  const given = process.argv[2];
  if (given) {
    return { data: JSON.parse(readFileSync(given, 'utf8')) as ExamData, source: given };
  }
  // Through JSON, so the lists have the shape the page's decoder gives them.
  const data = JSON.parse(JSON.stringify(sampleDocument())) as ExamData;
  return { data, source: 'sample document' };
}

function sheetOf(data: ExamData, tally: (n: number) => SubjectTally): ScoreSheet {
  return new ScoreSheet(data, data.counts.map(tally));
}

// Complete sheets from a fixed seed, so that every run times the same ones.
function randomSheets(data: ExamData, count: number): ScoreSheet[] {
  let state = 1405;
  const below = (n: number) => {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    return Math.floor((state / 2 ** 32) * n);
  };
  return Array.from({ length: count }, () =>
    sheetOf(data, (n) => {
      const correct = below(n + 1);
      const wrong = below(n - correct + 1);
      return [correct, wrong, n - correct - wrong];
    }),
  );
}

// Alternating rounds of the two versions, so that a busy moment of the machine falls on both;
// the mean per call is the median of the rounds' means.
const ROUNDS = 10;

function meanOf(
  estimate: Estimate,
  calls: number,
  sheetAt: (i: number) => ScoreSheet,
  quota: string,
) {
  let check = 0;
  const start = process.hrtime.bigint();
  for (let i = 0; i < calls; i++) {
    check += estimate(sheetAt(i), quota)[2].size;
  }
  return { mean: Number(process.hrtime.bigint() - start) / calls / 1000, check };
}

function compare(calls: number, sheetAt: (i: number) => ScoreSheet, quota: string) {
  let check = 0;
  for (const [, estimate] of versions) check += meanOf(estimate, WARM_CALLS, sheetAt, quota).check;
  const rounds = versions.map((): number[] => []);
  for (let round = 0; round < ROUNDS; round++) {
    versions.forEach(([, estimate], v) => {
      const { mean, check: c } = meanOf(estimate, calls / ROUNDS, sheetAt, quota);
      rounds[v].push(mean);
      check += c;
    });
  }
  return { means: rounds.map(median), check };
}

function p99(estimate: Estimate, sheet: ScoreSheet, quota: string) {
  const samples = new Float64Array(TIMED_CALLS);
  let check = 0;
  for (let i = 0; i < TIMED_CALLS; i++) {
    const t0 = process.hrtime.bigint();
    check += estimate(sheet, quota)[2].size;
    samples[i] = Number(process.hrtime.bigint() - t0) / 1000;
  }
  samples.sort();
  return { p99: samples[Math.floor(TIMED_CALLS * 0.99)], check };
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
const us = (value: number) => `${value.toFixed(2).padStart(6)} µs`;

console.log(
  `estimateRanks, ${source}, ${TIMED_CALLS} warm calls per version and sheet in ${ROUNDS} alternating rounds (goal: <= ${GOAL_MICROSECONDS} µs per call)`,
);
let checks = 0;
let worst = 0;
const line = (label: string, means: number[], p99s?: number[]) =>
  console.log(
    `  ${label}  ` +
      versions
        .map(([name], v) => `${name} mean ${us(means[v])}${p99s ? ` p99 ${us(p99s[v])}` : ''}`)
        .join('  ') +
      `  ratio ${(means[1] / means[0]).toFixed(2)}`,
  );
for (const quota of data.quotas) {
  for (const [name, sheet] of sheets) {
    const { means, check } = compare(TIMED_CALLS, () => sheet, quota);
    const tails = versions.map(([, estimate]) => p99(estimate, sheet, quota));
    checks += check + tails[0].check + tails[1].check;
    worst = Math.max(worst, means[1]);
    const score = estimateRanks(sheet, quota)[2].get('score');
    line(
      `${quota.padEnd(10)} ${name.padEnd(8)} score ${String(score).padStart(6)}`,
      means,
      tails.map((tail) => tail.p99),
    );
  }
}

// Entries in order: a Map compares equal whatever its order.
const entries = (estimates: YearEstimate[]) => estimates.map((estimate) => [...estimate]);
const random = randomSheets(data, RANDOM_SHEETS);
for (const quota of data.quotas) {
  const differing = random.filter(
    (sheet) =>
      !isDeepStrictEqual(
        entries(estimateRanks(sheet, quota)),
        entries(referenceEstimateRanks(sheet, quota)),
      ),
  ).length;
  if (differing > 0) {
    throw new Error(`${differing} of ${RANDOM_SHEETS} random sheets estimated differently`);
  }
  const { means, check } = compare(4 * RANDOM_SHEETS, (i) => random[i % RANDOM_SHEETS], quota);
  checks += check;
  line(`${quota.padEnd(10)} ${RANDOM_SHEETS} random sheets, identical estimates`, means);
}
console.log(`  worst planned mean of a fixed sheet ${us(worst)} (goal <= ${GOAL_MICROSECONDS} µs)`);
if (checks === 0) {
  throw new Error('no estimates were made');
}
