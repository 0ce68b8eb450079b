import { describe, expect, it } from 'vitest';
import { ExamSession } from './examSession';

function session() {
  const calls: string[] = [];
  const exam = new ExamSession(135, {
    changed: () => calls.push('changed'),
    persist: () => calls.push('persist'),
    scrollToTop: () => calls.push('scroll'),
  });
  return { exam, calls };
}

describe('the exam session', () => {
  // A drawn part tells by identity that the answers or the flags moved.
  it.each([
    ['a choice', (exam: ExamSession) => exam.chooseOption(2), 'answers' as const],
    ['a withdrawal', (exam: ExamSession) => exam.chooseOption(0), 'answers' as const],
    ['a flag', (exam: ExamSession) => exam.toggleFlag(), 'flags' as const],
  ])('puts new lists in place on %s, notifying and saving', (_case, change, moved) => {
    const { exam, calls } = session();
    const before = { answers: exam.answers, flags: exam.flags };
    change(exam);
    expect(exam[moved]).not.toBe(before[moved]);
    expect(calls).toEqual(['changed', 'persist']);
  });

  it('jumps, saves, then scrolls to the top', () => {
    const { exam, calls } = session();
    exam.jumpToQuestion(89);
    expect(exam.index).toBe(89);
    expect(calls).toEqual(['changed', 'persist', 'scroll']);
  });

  it('counts seconds with a notification each, saving every tenth', () => {
    const { exam, calls } = session();
    for (let s = 0; s < 20; s++) exam.countSecond();
    expect(exam.seconds).toBe(20);
    expect(calls.filter((call) => call === 'changed')).toHaveLength(20);
    expect(calls.filter((call) => call === 'persist')).toHaveLength(2);
    expect(calls.indexOf('persist')).toBe(10);
  });

  it.each([
    ['nothing done', () => {}, false],
    ['a flag alone', (exam: ExamSession) => exam.toggleFlag(), false],
    ['an answer', (exam: ExamSession) => exam.chooseOption(1), true],
    ['a moved question', (exam: ExamSession) => exam.jumpToQuestion(1), true],
    ['a counted second', (exam: ExamSession) => exam.countSecond(), true],
  ])('with %s has progress: %s', (_case, change, progress) => {
    const { exam } = session();
    change(exam);
    expect(exam.hasProgress()).toBe(progress);
  });

  it('resets to no answers, no flags, the first question and no time', () => {
    const { exam } = session();
    exam.restore({ introSeen: true, answers: [1, 2], flags: [3], index: 4, seconds: 5 });
    exam.reset();
    expect([exam.answeredCount(), exam.flags.size, exam.index, exam.seconds]).toEqual([0, 0, 0, 0]);
    expect(exam.answers).toHaveLength(135);
  });
});
