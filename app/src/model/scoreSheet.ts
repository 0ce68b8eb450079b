// Imports by file name only modules that import nothing, so that the exam-data compiler loads it
// as it is.
import { BEST_WEIGHTED_TOTAL, SUBJECT_WORTH, type BankRow, type ExamData } from './examData.ts';
import { divTrunc } from './rounding.ts';

/** One subject's result. Mutable: the quick entry writes into it while it may be incomplete. */
export type SubjectTally = [correct: number, wrong: number, blank: number];

/**
 * A subject's percentage under negative marking: a wrong answer takes away a third of a right
 * one. Not rounded.
 */
export function subjectPercent(correct: number, wrong: number, count: number): number {
  return ((3 * correct - wrong) * 100) / (3 * count);
}

/** The candidate's result per subject, from which every score and estimate is computed afresh. */
export class ScoreSheet {
  readonly data: ExamData;
  /** One tally per subject, taken by reference. */
  readonly tallies: SubjectTally[];

  constructor(data: ExamData, tallies: SubjectTally[]) {
    this.data = data;
    this.tallies = tallies;
  }

  /** All three at least 0 and adding up to the subject's count. */
  isSubjectValid(s: number): boolean {
    const [correct, wrong, blank] = this.tallies[s];
    return (
      correct >= 0 && wrong >= 0 && blank >= 0 && correct + wrong + blank === this.data.counts[s]
    );
  }

  isValid(): boolean {
    for (let s = 0; s < this.data.counts.length; s++) {
      if (!this.isSubjectValid(s)) {
        return false;
      }
    }
    return true;
  }

  /** Subject s's percentage on this sheet. */
  subjectPercent(s: number): number {
    const [correct, wrong] = this.tallies[s];
    return subjectPercent(correct, wrong, this.data.counts[s]);
  }

  /** Percentage of the best possible result, each subject weighing as 60 questions × its weight. */
  weightedScore(): number {
    const { counts, weights } = this.data;
    let total = 0;
    for (let s = 0; s < counts.length; s++) {
      const [correct, wrong] = this.tallies[s];
      total += (3 * correct - wrong) * divTrunc(SUBJECT_WORTH, counts[s]) * weights[s];
    }
    return (total * 100) / BEST_WEIGHTED_TOTAL;
  }

  // The quick entry's writes: correct and wrong leave the rest of the subject blank, even when
  // that makes blank negative; blank alone changes only itself.

  setCorrect(s: number, value: number): void {
    const tally = this.tallies[s];
    tally[0] = value;
    tally[2] = this.data.counts[s] - tally[0] - tally[1];
  }

  setWrong(s: number, value: number): void {
    const tally = this.tallies[s];
    tally[1] = value;
    tally[2] = this.data.counts[s] - tally[0] - tally[1];
  }

  setBlank(s: number, value: number): void {
    this.tallies[s][2] = value;
  }
}

/** The sheet of a candidate who answered nothing: [0, 0, count] for every subject. */
export function blankSheet(data: ExamData): ScoreSheet {
  return new ScoreSheet(
    data,
    data.counts.map((n): SubjectTally => [0, 0, n]),
  );
}

/** The accepted option numbers of a question; a bare number is a key of one. */
export function answerKeys(row: BankRow): number[] {
  const key = row[row.length - 1] as BankRow[5];
  return typeof key === 'number' ? [key] : key.map(Number);
}

/** Grades 135 answers (0 blank, else the chosen option) against the keys. */
export function gradeAnswers(data: ExamData, answers: readonly number[]): ScoreSheet {
  const tallies: SubjectTally[] = [];
  let q = 0;
  for (const n of data.counts) {
    let correct = 0;
    let wrong = 0;
    for (let i = 0; i < n; i++, q++) {
      const a = answers[q];
      if (a === 0) {
        continue;
      }
      if (answerKeys(data.bank[q]).includes(a)) {
        correct += 1;
      } else {
        wrong += 1;
      }
    }
    tallies.push([correct, wrong, n - correct - wrong]);
  }
  return new ScoreSheet(data, tallies);
}
