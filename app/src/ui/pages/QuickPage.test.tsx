// @vitest-environment jsdom
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { FREE, TEHRAN } from '../../model/testing/testFixtures';
import { estimateRanks, type ExamData } from '../../model';
import { settle } from '../../state/testing/testScreen';
import { inAct, renderScreen } from '../testing/renderScreen';
import { quick } from '../../texts';

afterEach(cleanup);

// Counted, so that a test sees which redraws estimated.
vi.mock('../../model/estimateRanks', async (importOriginal) => {
  const original = await importOriginal<typeof import('../../model/estimateRanks')>();
  return { ...original, estimateRanks: vi.fn(original.estimateRanks) };
});

const profile = JSON.stringify({ introSeen: true, province: TEHRAN, quota: FREE });

function quickPage(data?: Partial<ExamData>) {
  const t = renderScreen({ progress: profile, data });
  inAct(() => t.state.goTo('quick'));
  return t;
}

/** The subject's card, found by its name. */
const card = (name: string) => screen.getByRole('group', { name });
const field = (name: string, column: 0 | 1 | 2) =>
  within(card(name)).getByLabelText(quick.columns[column]) as HTMLInputElement;
const fieldTexts = (name: string) => ([0, 1, 2] as const).map((c) => field(name, c).value);
/** The card's percentage, the teal text beside the name. */
const percentElement = (name: string) =>
  within(card(name)).getByRole('heading').nextElementSibling as HTMLElement;
const percentOf = (name: string) => percentElement(name).textContent;
const reportButton = () => screen.getByRole('button', { name: quick.viewReport });
const status = () => screen.getByRole('status');

// The fixture's first subject has 20 questions, the fifth 15 and the last 10.
const CIVIL = 'حقوق مدنی';
const LAST = 'حقوق اساسی';

describe('the quick entry', () => {
  it('starts from zero correct, zero wrong, all blank, with the estimate', () => {
    quickPage();
    expect(fieldTexts(CIVIL)).toEqual(['۰', '۰', '۲۰']);
    expect(fieldTexts(LAST)).toEqual(['۰', '۰', '۱۰']);
    expect(percentOf(CIVIL)).toBe('۰.۰۰٪');
    const raw = { normalizer: (text: string) => text };
    expect(within(card(CIVIL)).getByText('۲۰ سؤال   •   ضریب ۳', raw)).toBeTruthy();
    // Blank sheet: ranks 3 and 4 of Tehran's lists, 2 and 1 of Fars', 1 and 3 of Yazd's; the
    // expected candidates ahead add up to 1.4 + 2.33 + 1.25, so the national rank is 6.
    expect(status().textContent).toBe('معدل وزنی از ۲۰۰.۰۰نمره از ۱۰۰۰.۰۰رتبهٔ نمونه ۶');
    expect((reportButton() as HTMLButtonElement).disabled).toBe(false);
  });

  it.each([
    ['Persian digits', '۱۲', '۱۲', 12],
    ['Arabic-Indic digits', '٠٧', '٠٧', 7],
    ['ASCII digits', '9', '9', 9],
    ['letters and signs between digits', '1a-2', '12', 12],
    ['a third digit', '123', '12', 12],
    ['letters alone', 'ab', '', 0],
  ])('takes %s into a field', async (_case, typed, shown, count) => {
    const t = quickPage();
    const user = userEvent.setup();
    await user.click(field(CIVIL, 0));
    await user.keyboard(typed);
    expect(field(CIVIL, 0).value).toBe(shown);
    expect(t.state.quick.fields[0][0]).toBe(shown);
    expect(t.state.quick.scoreSheet.tallies[0]).toEqual([count, 0, 20 - count]);
  });

  it('names every count field by its column and subject, so no two of the 24 names are alike', () => {
    const t = quickPage();
    expect(screen.getByRole('textbox', { name: 'صحیح، حقوق مدنی' })).toBe(field(CIVIL, 0));
    const subjects = t.state.data.subjects;
    expect(subjects).toHaveLength(8);
    for (const name of subjects) {
      for (const column of [0, 1, 2] as const) {
        // getByRole finds exactly one field of that name, or fails; the visible label stays.
        const named = screen.getByRole('textbox', {
          name: quick.fieldName(quick.columns[column], name),
        });
        expect(named).toBe(field(name, column));
      }
    }
  });

  it('replaces the text on a tap, and recomputes blank from correct and wrong', async () => {
    const t = quickPage();
    const saves = t.saves.length;
    const user = userEvent.setup();
    await user.click(field(CIVIL, 0));
    await user.keyboard('1');
    expect(fieldTexts(CIVIL)).toEqual(['1', '۰', '۱۹']);
    await user.keyboard('2');
    expect(fieldTexts(CIVIL)).toEqual(['12', '۰', '۸']);
    expect(t.state.quick.scoreSheet.tallies[0]).toEqual([12, 0, 8]);
    // A tap on the field again selects "12", so the next digit stands alone.
    await user.click(field(CIVIL, 0));
    await user.keyboard('۵');
    expect(fieldTexts(CIVIL)).toEqual(['۵', '۰', '۱۵']);
    expect(percentOf(CIVIL)).toBe('۲۵.۰۰٪');
    // Typed counts are not part of the saved progress.
    expect(t.saves.length).toBe(saves);
  });

  it('counts an emptied field as 0', async () => {
    const t = quickPage();
    const user = userEvent.setup();
    await user.click(field(CIVIL, 1));
    await user.keyboard('4');
    await user.clear(field(CIVIL, 1));
    expect(fieldTexts(CIVIL)).toEqual(['۰', '', '۲۰']);
    expect(t.state.quick.scoreSheet.tallies[0]).toEqual([0, 0, 20]);
  });

  it('shows the dash, the sum message and a disabled button while counts do not add up', async () => {
    const t = quickPage();
    const user = userEvent.setup();
    const estimate = vi.mocked(estimateRanks);
    estimate.mockClear();
    await user.click(field(CIVIL, 0));
    await user.keyboard('15');
    await user.click(field(CIVIL, 1));
    await user.keyboard('10');
    expect(fieldTexts(CIVIL)).toEqual(['15', '10', '']);
    expect(percentOf(CIVIL)).toBe('—');
    expect(within(card(CIVIL)).getByText('مجموع باید ۲۰ باشد.')).toBeTruthy();
    expect(within(card(LAST)).queryByText(/مجموع باید/)).toBeNull();
    expect(status().textContent).toBe(quick.fixCounts);
    expect((reportButton() as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(reportButton());
    expect(t.state.page).toBe('quick');
    // The estimate ran for each valid redraw ("1", "15", "1") and not after the sum broke.
    const validRedraws = estimate.mock.calls.length;
    await user.click(field(CIVIL, 1));
    await user.keyboard('9');
    expect(estimate.mock.calls.length).toBe(validRedraws);
    await user.keyboard('{Backspace}5');
    expect(fieldTexts(CIVIL)).toEqual(['15', '5', '۰']);
    expect(estimate.mock.calls.length).toBeGreaterThan(validRedraws);
    expect((reportButton() as HTMLButtonElement).disabled).toBe(false);
  });

  it('changes only the blank count when blank is typed', async () => {
    const t = quickPage();
    const user = userEvent.setup();
    await user.click(field(LAST, 2));
    await user.keyboard('7');
    expect(fieldTexts(LAST)).toEqual(['۰', '۰', '7']);
    expect(t.state.quick.scoreSheet.tallies[7]).toEqual([0, 0, 7]);
    expect(percentOf(LAST)).toBe('—');
    expect(within(card(LAST)).getByText('مجموع باید ۱۰ باشد.')).toBeTruthy();
  });

  it('shows a negative percentage with its minus sign', async () => {
    quickPage();
    const user = userEvent.setup();
    await user.click(field(CIVIL, 1));
    await user.keyboard('20');
    expect(fieldTexts(CIVIL)).toEqual(['۰', '20', '۰']);
    expect(percentOf(CIVIL)).toBe('-۳۳.۳۳٪');
    // Laid out left to right, so the sign stands left of the digits.
    expect(percentElement(CIVIL).querySelector('bdi')?.dir).toBe('ltr');
  });

  it('says "estimated" rather than "sample" for real data', () => {
    quickPage({ demo: false });
    expect(status().textContent).toMatch(/رتبهٔ تخمینی ۶$/);
  });

  it('opens the report as typed, not graded', async () => {
    const t = quickPage();
    t.state.quick.gradedFromExam = true;
    fireEvent.click(reportButton());
    expect(t.state.page).toBe('report');
    expect(t.state.quick.gradedFromExam).toBe(false);
  });

  it('shows the graded counts after grading', async () => {
    const t = renderScreen({ progress: profile });
    // Question 1 (keys 1 and 3) right, question 2 (key 2) wrong, the rest of civil law blank;
    // question 21, the first of the next subject, right (key 1).
    inAct(() => t.state.exam.jumpToQuestion(0));
    inAct(() => t.state.exam.chooseOption(3));
    inAct(() => t.state.exam.jumpToQuestion(1));
    inAct(() => t.state.exam.chooseOption(4));
    inAct(() => t.state.exam.jumpToQuestion(20));
    inAct(() => t.state.exam.chooseOption(1));
    const graded = inAct(() => t.state.gradeExam());
    inAct(() => t.answer(true));
    await graded;
    await settle();
    inAct(() => t.state.goTo('quick'));
    expect(fieldTexts(CIVIL)).toEqual(['۱', '۱', '۱۸']);
    expect(fieldTexts('آیین دادرسی مدنی')).toEqual(['۱', '۰', '۱۹']);
    expect(percentOf(CIVIL)).toBe('۳.۳۳٪');
  });

  it('offers the answer key without own answers only when the data has explanations', () => {
    quickPage();
    expect(screen.queryByRole('button', { name: quick.viewKey })).toBeNull();
    cleanup();
    const t = quickPage({ explanations: Array.from({ length: 135 }, () => 'شرح') });
    expect(screen.getByText(quick.twoKeyNote)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: quick.viewKey }));
    expect(t.state.sheet).toEqual({ kind: 'answerKey', showOwnAnswers: false, question: null });
  });
});
