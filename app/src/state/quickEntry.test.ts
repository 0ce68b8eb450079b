import { describe, expect, it } from 'vitest';
import { examData, sheetByCount } from '../model/testing/testFixtures';
import { QuickEntry, type CountColumn } from './quickEntry';

function entry() {
  const calls = { changed: 0 };
  const quick = new QuickEntry(examData(), () => calls.changed++);
  return { quick, calls };
}

describe('an edit of a quick-entry field', () => {
  // Subject 0 has 20 questions.
  it.each<[string, CountColumn, string, string, number[], string]>([
    ['ASCII digits', 0, '12', '12', [12, 0, 8], '۸'],
    ['Persian digits', 0, '۱۲', '۱۲', [12, 0, 8], '۸'],
    ['Arabic-Indic digits', 1, '٣', '٣', [0, 3, 17], '۱۷'],
    ['letters and signs dropped', 0, 'a-1b.', '1', [1, 0, 19], '۱۹'],
    ['a third character cut', 0, '123', '12', [12, 0, 8], '۸'],
    ['an emptied field', 0, '', '', [0, 0, 20], '۲۰'],
    ['a sum of exactly the count: blank 0 is shown', 0, '20', '20', [20, 0, 0], '۰'],
    ['a sum past the count: no blank shown', 0, '25', '25', [25, 0, -5], ''],
  ])('%s', (_case, column, typed, shown, tally, blankText) => {
    const { quick } = entry();
    quick.editField(0, column, typed);
    expect(quick.fields[0]![column]).toBe(shown);
    expect(quick.scoreSheet.tallies[0]).toEqual(tally);
    expect(quick.fields[0]![2]).toBe(blankText);
  });

  it('of the blank field changes only the blank count', () => {
    const { quick } = entry();
    quick.editField(1, 2, '3');
    expect(quick.scoreSheet.tallies[1]).toEqual([0, 0, 3]);
    expect(quick.fields[1]).toEqual(['۰', '۰', '3']);
    expect(quick.scoreSheet.isSubjectValid(1)).toBe(false);
  });

  it("notifies once and puts new texts in place for the subject's row alone", () => {
    const { quick, calls } = entry();
    const [fields, revision] = [quick.fields, quick.revision];
    quick.editField(3, 1, '2');
    expect(calls.changed).toBe(1);
    expect(quick.revision).not.toBe(revision);
    expect(quick.fields).not.toBe(fields);
    expect(quick.fields[3]).not.toBe(fields[3]);
    expect(quick.fields.filter((row, s) => row === fields[s])).toHaveLength(7);
  });
});

describe('the sheet behind the quick entry', () => {
  it('starts blank and typed: every subject all blank', () => {
    const { quick } = entry();
    expect(quick.fields[7]).toEqual(['۰', '۰', '۱۰']);
    expect(quick.gradedFromExam).toBe(false);
  });

  it('shows a graded sheet in the fields and as graded; typed again once marked so', () => {
    const { quick, calls } = entry();
    const graded = sheetByCount(examData(), { 20: [4, 2, 14], 15: [3, 0, 12], 10: [2, 1, 7] });
    const revision = quick.revision;
    quick.showGraded(graded);
    expect([quick.scoreSheet, quick.gradedFromExam]).toEqual([graded, true]);
    expect([quick.fields[0], quick.fields[7]]).toEqual([
      ['۴', '۲', '۱۴'],
      ['۲', '۱', '۷'],
    ]);
    expect(quick.revision).not.toBe(revision);
    quick.markTyped();
    expect(quick.gradedFromExam).toBe(false);
    // The state notifies for these, together with the page switch that follows them.
    expect(calls.changed).toBe(0);
  });
});
