// Time of one estimateRanks call, warm, per quota and sheet, on the bundled sample document
// (or the document given as the first argument).
import { readFileSync } from 'node:fs';
import { blankSheet, ScoreSheet, type ExamData, type SubjectTally } from '../app/src/model/index';
import { sampleDocument } from '../tools/sample-data/sampleDocument';

const WARM_CALLS = 20_000;
const TIMED_CALLS = 50_000;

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
