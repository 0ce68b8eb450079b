import type { ExamData } from './examData';

/** Subject index of a question index; questions are numbered subject after subject. */
export function subjectOf(data: Pick<ExamData, 'counts'>, question: number): number {
  const { counts } = data;
  let s = 0;
  while (question >= counts[s]) {
    question -= counts[s];
    s += 1;
  }
  return s;
}
