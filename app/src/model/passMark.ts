import { ArgumentError } from './argumentError';
import { PASS_MARKS, type PassMark } from './examData';
import { divTrunc } from './rounding';

export type { PassMark };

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
