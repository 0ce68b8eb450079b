import { ArgumentError } from './argumentError';
import { divTrunc } from './rounding';

/** A quota's pass marks, as standardized scores, of the 1403 and 1404 written exams. */
export interface PassMark {
  readonly mark1403: number;
  readonly mark1404: number;
  /** Share of the national top percent's mean that sets the mark; only stated, never computed. */
  readonly topSharePercent: number;
}

// Constants of the program, not of the exam data document.
const PASS_MARKS: ReadonlyMap<string, PassMark> = new Map([
  ['آزاد', { mark1403: 6493, mark1404: 6565, topSharePercent: 70 }],
  ['ایثارگران', { mark1403: 5565, mark1404: 5627, topSharePercent: 60 }],
]);

/** A score measured against a quota's pass marks. */
export class PassOutlook {
  readonly score: number;
  readonly passMark: PassMark;

  constructor(score: number, passMark: PassMark) {
    this.score = score;
    this.passMark = passMark;
  }

  /** The 1405 mark: the mean of the two past marks, truncated. */
  get mark1405(): number {
    return divTrunc(this.passMark.mark1403 + this.passMark.mark1404, 2);
  }

  get passes(): boolean {
    return this.score >= this.mark1405;
  }

  get distance(): number {
    return Math.abs(this.score - this.mark1405);
  }

  /** Between the two past marks, where a different final mark could change the outcome. */
  get borderline(): boolean {
    return this.passMark.mark1403 <= this.score && this.score < this.passMark.mark1404;
  }
}

export function passMarkFor(score: number, quota: string): PassOutlook {
  const passMark = PASS_MARKS.get(quota);
  if (passMark === undefined) {
    throw new ArgumentError('quota', quota, 'no pass mark for this quota');
  }
  return new PassOutlook(score, passMark);
}
