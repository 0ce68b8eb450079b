import { describe, expect, it } from 'vitest';
import type { BankRow } from './examData';
import { answerKeys, blankSheet, gradeAnswers, ScoreSheet, type SubjectTally } from './scoreSheet';
import { ALL_WRONG, examData, FIFTH, MIXED, PERFECT, sheetByCount } from './testing/testFixtures';

const data = examData();
const blanks = () => new Array<number>(135).fill(0);

describe('answerKeys', () => {
  const row = (key: BankRow[5]): BankRow => ['q', 'a', 'b', 'c', 'd', key];

  it.each([
    [3, [3]],
    [[3], [3]],
    [
      [1, 3],
      [1, 3],
    ],
  ])('key %j gives %j', (key, keys) => {
    expect(answerKeys(row(key))).toEqual(keys);
  });

  it('returns a list of its own', () => {
    const r = row([2]);
    answerKeys(r).push(4);
    expect(r[5]).toEqual([2]);
  });
});

describe('gradeAnswers', () => {
  // Fixture keys: question 1 accepts 1 or 3, question 2 has the bare key 2, question 3 the key 3.
  it.each([
    ['either key of a two-key question', 0, 1, [1, 0, 19]],
    ['the other key of a two-key question', 0, 3, [1, 0, 19]],
    ['another option of a two-key question', 0, 2, [0, 1, 19]],
    ['a bare-number key', 1, 2, [1, 0, 19]],
    ['a miss of a bare-number key', 1, 4, [0, 1, 19]],
    ['an answer above 4', 2, 5, [0, 1, 19]],
    ['a negative answer', 2, -1, [0, 1, 19]],
    ['a blank', 2, 0, [0, 0, 20]],
  ])('grades %s', (_, question, answer, tally) => {
    const answers = blanks();
    answers[question] = answer;
    expect(gradeAnswers(data, answers).tallies[0]).toEqual(tally);
  });

  it('grades a bare-number key like the list holding it', () => {
    const listed = examData({
      bank: data.bank.map((r, q): BankRow => (q === 1 ? [r[0], r[1], r[2], r[3], r[4], [2]] : r)),
    });
    for (const answer of [0, 1, 2, 3]) {
      const answers = blanks();
      answers[1] = answer;
      expect(gradeAnswers(listed, answers).tallies).toEqual(gradeAnswers(data, answers).tallies);
    }
  });

  it('counts each question in its own subject', () => {
    // The last question of subject 1, the first of subject 2 and the last of the exam.
    const answers = blanks();
    for (const q of [19, 20, 134]) {
      answers[q] = answerKeys(data.bank[q])[0];
    }
    answers[21] = 9;
    expect(gradeAnswers(data, answers).tallies).toEqual([
      [1, 0, 19],
      [1, 1, 18],
      [0, 0, 20],
      [0, 0, 20],
      [0, 0, 15],
      [0, 0, 15],
      [0, 0, 15],
      [1, 0, 9],
    ]);
  });

  it('makes a complete sheet of all-correct answers', () => {
    const sheet = gradeAnswers(
      data,
      data.bank.map((r) => answerKeys(r)[0]),
    );
    expect(sheet.tallies).toEqual(data.counts.map((n) => [n, 0, 0]));
    expect(sheet.isValid()).toBe(true);
  });
});

describe('validity', () => {
  it.each([
    [[20, 0, 0], true],
    [[0, 0, 20], true],
    [[15, 6, -1], false],
    [[10, 5, 4], false],
    [[-1, 1, 20], false],
    [[0, -2, 22], false],
  ])('tally %j of a 20-question subject valid: %s', (tally, valid) => {
    const sheet = blankSheet(data);
    sheet.tallies[0] = tally as SubjectTally;
    expect(sheet.isSubjectValid(0)).toBe(valid);
    expect(sheet.isValid()).toBe(valid);
  });

  it('fails the whole sheet on the last subject alone', () => {
    const sheet = blankSheet(data);
    sheet.tallies[7] = [10, 1, 0];
    expect(sheet.isSubjectValid(6)).toBe(true);
    expect(sheet.isValid()).toBe(false);
  });
});

describe('scores', () => {
  const third = -100 / 3;
  it.each([
    ['blank', blankSheet(data), [0, 0, 0], 0],
    ['all correct', sheetByCount(data, PERFECT), [100, 100, 100], 100],
    ['all wrong', sheetByCount(data, ALL_WRONG), [third, third, third], third],
    ['a fifth correct', sheetByCount(data, FIFTH), [20, 20, 20], 20],
    ['mixed', sheetByCount(data, MIXED), [170 / 3, 60, 190 / 3], (1782 * 100) / 3060],
  ])('%s sheet', (_, sheet, [p20, p15, p10], weighted) => {
    expect(sheet.subjectPercent(0)).toBeCloseTo(p20, 12);
    expect(sheet.subjectPercent(3)).toBeCloseTo(p20, 12);
    expect(sheet.subjectPercent(4)).toBeCloseTo(p15, 12);
    expect(sheet.subjectPercent(6)).toBeCloseTo(p15, 12);
    expect(sheet.subjectPercent(7)).toBeCloseTo(p10, 12);
    expect(sheet.weightedScore()).toBeCloseTo(weighted, 12);
  });

  it('shows the mixed sheet as 58.24, and 11.65 out of 20', () => {
    const sheet = sheetByCount(data, MIXED);
    expect(sheet.weightedScore().toFixed(2)).toBe('58.24');
    expect((sheet.weightedScore() / 5).toFixed(2)).toBe('11.65');
  });

  it('weights subjects by 60 ÷ count × weight', () => {
    // One correct answer in the 10-question subject is worth 3 × 6 × 1 of 3060.
    const sheet = blankSheet(data);
    sheet.setCorrect(7, 1);
    expect(sheet.weightedScore()).toBeCloseTo(1800 / 3060, 12);
  });
});

describe('quick-entry writes', () => {
  it('keeps blank as the rest of the subject when correct or wrong is written', () => {
    const sheet = blankSheet(data);
    sheet.setCorrect(0, 15);
    expect(sheet.tallies[0]).toEqual([15, 0, 5]);
    sheet.setWrong(0, 6);
    expect(sheet.tallies[0]).toEqual([15, 6, -1]);
    expect(sheet.isSubjectValid(0)).toBe(false);
    sheet.setWrong(0, 5);
    expect(sheet.tallies[0]).toEqual([15, 5, 0]);
    expect(sheet.isValid()).toBe(true);
    // Correct written again while wrong is not zero: blank is what both leave.
    sheet.setCorrect(0, 12);
    expect(sheet.tallies[0]).toEqual([12, 5, 3]);
  });

  it('changes only blank when blank is written', () => {
    const sheet = blankSheet(data);
    sheet.setCorrect(4, 10);
    sheet.setBlank(4, 2);
    expect(sheet.tallies[4]).toEqual([10, 0, 2]);
    expect(sheet.isSubjectValid(4)).toBe(false);
    expect(sheet.tallies.filter((_, s) => s !== 4)).toEqual(
      data.counts.filter((_, s) => s !== 4).map((n) => [0, 0, n]),
    );
  });

  it('writes into the tallies the sheet was made with', () => {
    const tallies: SubjectTally[] = data.counts.map((n) => [0, 0, n]);
    const sheet = new ScoreSheet(data, tallies);
    sheet.setCorrect(2, 20);
    expect(tallies[2]).toEqual([20, 0, 0]);
    expect(sheet.subjectPercent(2)).toBe(100);
  });
});
