import { blankSheet, toPersianDigits, type ExamData, type ScoreSheet } from '../model';
import { countOf, filterCountText } from './countText';

/** The quick entry's columns: correct, wrong and blank. */
export type CountColumn = 0 | 1 | 2;

/** The quick-entry texts that show a sheet's tallies. */
function fieldsOf(sheet: ScoreSheet): string[][] {
  return sheet.tallies.map((tally) => tally.map((n) => toPersianDigits(n)));
}

/**
 * The score sheet behind the quick entry and the report, with the texts of the quick entry's
 * fields, and whether the sheet came from grading the exam or from typing. None of it is saved.
 * It belongs to the screen's state. The sheet changes in place, so `revision` counts its
 * changes; every edit puts new `fields` in place.
 */
export class QuickEntry {
  scoreSheet: ScoreSheet;
  /** Per subject the texts of the correct, wrong and blank fields. */
  fields: readonly (readonly string[])[];
  gradedFromExam = false;
  /** Changes with every change of the sheet or the fields. */
  revision = 0;

  constructor(
    private readonly data: ExamData,
    private readonly changed: () => void,
  ) {
    this.scoreSheet = blankSheet(data);
    this.fields = fieldsOf(this.scoreSheet);
  }

  /** A blank sheet, typed; the caller notifies. */
  reset(): void {
    this.show(blankSheet(this.data), false);
  }

  /** The sheet of a graded exam, shown in the fields too; the caller notifies. */
  showGraded(sheet: ScoreSheet): void {
    this.show(sheet, true);
  }

  /** The report is opened from the quick entry: the sheet counts as typed; the caller notifies. */
  markTyped(): void {
    this.gradedFromExam = false;
    this.revision++;
  }

  /**
   * An edit of a field: filtered, stored as the tally's count, and for the correct and wrong
   * columns the blank count follows.
   */
  editField(subject: number, column: CountColumn, text: string): void {
    const filtered = filterCountText(text);
    const value = countOf(filtered);
    const fields = [...this.fields[subject]];
    fields[column] = filtered;
    if (column === 0) this.scoreSheet.setCorrect(subject, value);
    else if (column === 1) this.scoreSheet.setWrong(subject, value);
    else this.scoreSheet.setBlank(subject, value);
    if (column !== 2) {
      const blank = this.scoreSheet.tallies[subject][2];
      fields[2] = blank < 0 ? '' : toPersianDigits(blank);
    }
    this.fields = this.fields.map((old, s) => (s === subject ? fields : old));
    this.revision++;
    this.changed();
  }

  private show(sheet: ScoreSheet, graded: boolean): void {
    this.scoreSheet = sheet;
    this.fields = fieldsOf(sheet);
    this.gradedFromExam = graded;
    this.revision++;
  }
}
