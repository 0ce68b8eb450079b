// @vitest-environment jsdom
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { FREE, TEHRAN } from '../../model/testing/testFixtures';
import { gradeQuestion } from '../../texts';
import { settle } from '../../state/testing/testScreen';
import { palette } from '../look/palette';
import { inAct, renderScreen, type RenderedScreen } from '../testing/renderScreen';
import { confirmNo, exam } from '../../texts';

afterEach(cleanup);

const profile = { introSeen: true, province: TEHRAN, quota: FREE };

/** The screen on the exam page, from saved progress of the fixture's version. */
function examScreen(
  saved: { answers?: number[]; flags?: number[]; index?: number } = {},
  data: Parameters<typeof renderScreen>[0] = {},
): RenderedScreen {
  const answers = saved.answers ?? new Array<number>(135).fill(0);
  const t = renderScreen({
    ...data,
    progress: JSON.stringify({
      ...profile,
      version: 'fixture',
      answers,
      flags: saved.flags ?? [],
      index: saved.index ?? 0,
      seconds: 0,
    }),
  });
  inAct(() => t.state.goTo('exam'));
  t.saves.length = 0;
  return t;
}

const rgb = (hex: string) =>
  `rgb(${[1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)).join(', ')})`;
const fill = (element: Element) => getComputedStyle(element).backgroundColor;
const lastSave = (t: RenderedScreen) => JSON.parse(t.saves.at(-1)!);
const tile = (n: number) =>
  screen.getAllByRole('button', { name: new RegExp(`^${'۰۱۲۳۴'[n]} `) })[0];
const heading = () => screen.getByRole('heading', { level: 2 }).textContent;
// The page area, also while a sheet hides it from the accessibility tree.
const pageArea = () => document.querySelector('main')!;
const scrollDown = () => {
  pageArea().scrollTop = 300;
  expect(pageArea().scrollTop).toBe(300);
};
const scrolled = () => pageArea().scrollTop;
const openSheetElement = () => document.querySelector<HTMLElement>('[role="dialog"]');
const answeredText = () => screen.getByText(/ پاسخ از ۱۳۵$/).textContent;

describe('the exam page', () => {
  it('shows the question, its subject, its options and the counters', () => {
    examScreen({ index: 20 });
    expect(heading()).toBe('سؤال ۲۱');
    expect(screen.getByText('آیین دادرسی مدنی')).toBeTruthy();
    expect(screen.getByText('question ۲۱')).toBeTruthy();
    expect(screen.getByRole('group', { name: 'question ۲۱' })).toBeTruthy();
    expect(within(screen.getByRole('group')).getAllByRole('button')).toHaveLength(4);
    expect(screen.getByRole('button', { name: '۳ option ۳' })).toBe(tile(3));
    expect(answeredText()).toBe('۰ پاسخ از ۱۳۵');
    expect(screen.getByRole('timer').textContent).toBe('۰۰:۰۰:۰۰');
  });

  it('chooses, replaces and withdraws an option, saving each time', () => {
    const t = examScreen();
    const bar = screen.getByRole('progressbar', { name: exam.progress });
    fireEvent.click(tile(1));
    expect(t.state.exam.answers[0]).toBe(1);
    expect(tile(1).getAttribute('aria-pressed')).toBe('true');
    expect(fill(tile(1))).toBe(rgb(palette.mint));
    expect(fill(tile(2))).toBe(rgb(palette.paper));
    expect(tile(1).querySelector('svg')).not.toBeNull();
    expect(tile(2).querySelector('svg')).toBeNull();
    expect(answeredText()).toBe('۱ پاسخ از ۱۳۵');
    expect(Number(bar.getAttribute('aria-valuenow'))).toBeCloseTo(100 / 135);
    expect(lastSave(t).answers[0]).toBe(1);

    fireEvent.click(tile(3));
    expect(t.state.exam.answers[0]).toBe(3);
    expect(tile(1).getAttribute('aria-pressed')).toBe('false');
    expect(fill(tile(1))).toBe(rgb(palette.paper));
    expect(fill(tile(3))).toBe(rgb(palette.mint));
    expect(answeredText()).toBe('۱ پاسخ از ۱۳۵');
    expect(lastSave(t).answers[0]).toBe(3);

    fireEvent.click(tile(3));
    expect(t.state.exam.answers[0]).toBe(0);
    expect(screen.queryByRole('button', { pressed: true })).toBeNull();
    expect(fill(tile(3))).toBe(rgb(palette.paper));
    expect(answeredText()).toBe('۰ پاسخ از ۱۳۵');
    expect(bar.getAttribute('aria-valuenow')).toBe('0');
    expect(lastSave(t).answers[0]).toBe(0);
    expect(t.saves).toHaveLength(3);
  });

  it('toggles the flag of the question shown, with its icon and name', () => {
    const t = examScreen({ index: 7 });
    const button = screen.getByRole('button', { name: exam.flag });
    expect(within(button).getByTestId('BookmarkBorderIcon')).toBeTruthy();
    fireEvent.click(button);
    expect([...t.state.exam.flags]).toEqual([7]);
    expect(lastSave(t).flags).toEqual([7]);
    expect(button.getAttribute('aria-label')).toBe(exam.unflag);
    expect(within(button).getByTestId('BookmarkIcon')).toBeTruthy();
    fireEvent.click(button);
    expect(t.state.exam.flags.size).toBe(0);
    expect(lastSave(t).flags).toEqual([]);
    expect(within(button).getByTestId('BookmarkBorderIcon')).toBeTruthy();
  });

  it('moves with the previous and next buttons, scrolled to the top and saved', () => {
    const t = examScreen();
    const previous = screen.getByRole('button', { name: exam.previous });
    expect((previous as HTMLButtonElement).disabled).toBe(true);
    scrollDown();
    fireEvent.click(screen.getByRole('button', { name: exam.next }));
    expect(t.state.exam.index).toBe(1);
    expect(heading()).toBe('سؤال ۲');
    expect(lastSave(t).index).toBe(1);
    expect(scrolled()).toBe(0);
    expect((previous as HTMLButtonElement).disabled).toBe(false);
    fireEvent.click(previous);
    expect(t.state.exam.index).toBe(0);
    expect(heading()).toBe('سؤال ۱');
    expect(lastSave(t).index).toBe(0);
  });

  it('grades from the last question instead of moving on, asking first', async () => {
    const answers = new Array<number>(135).fill(0);
    answers[3] = 2;
    answers[50] = 1;
    const t = examScreen({ answers, index: 133 });
    fireEvent.click(screen.getByRole('button', { name: exam.next }));
    expect(heading()).toBe('سؤال ۱۳۵');
    expect(screen.queryByRole('button', { name: exam.next })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: exam.result }));
    const dialog = screen.getByRole('dialog', { name: gradeQuestion(133) });
    expect(gradeQuestion(133)).toBe('تصحیح آزمون با ۱۳۳ سؤال نزده؟');
    expect(t.state.exam.index).toBe(134);
    fireEvent.click(within(dialog).getByText(confirmNo));
    await settle();
    expect(t.state.page).toBe('exam');
    expect(t.state.quick.gradedFromExam).toBe(false);
  });

  it('grades from the finish button and opens the report', async () => {
    const t = examScreen();
    fireEvent.click(screen.getByRole('button', { name: exam.finish }));
    expect(screen.getByRole('dialog', { name: gradeQuestion(135) })).toBeTruthy();
    inAct(() => t.answer(true));
    await settle();
    expect(t.state.page).toBe('report');
    expect(t.state.quick.gradedFromExam).toBe(true);
  });

  it('offers the explanation of the question shown only when the data has explanations', () => {
    examScreen();
    expect(screen.queryByRole('button', { name: exam.explanation })).toBeNull();
    cleanup();
    const t = examScreen({ index: 25 }, { data: { explanations: new Array(135).fill('x') } });
    fireEvent.click(screen.getByRole('button', { name: exam.explanation }));
    expect(t.state.sheet).toEqual({ kind: 'answerKey', showOwnAnswers: true, question: 25 });
  });
});

describe('the answer sheet', () => {
  function openSheet() {
    const answers = new Array<number>(135).fill(0);
    answers[0] = 1; // answered and flagged
    answers[1] = 4; // answered
    const t = examScreen({ answers, flags: [0, 2] }); // 2: flagged, not answered
    fireEvent.click(screen.getByRole('button', { name: exam.answerSheet }));
    return { t, sheet: openSheetElement()! };
  }
  // Through selectors: role queries over 135 chips are slow in the test's document.
  const chip = (sheet: HTMLElement, name: string) => {
    const found = sheet.querySelector<HTMLElement>(`[role="button"][aria-label="${name}"]`);
    if (!found) throw new Error(`no chip ${name}`);
    return found;
  };

  it('lists every question by subject, coloured by what was done with it', () => {
    const { sheet } = openSheet();
    expect(sheet.getAttribute('aria-modal')).toBe('true');
    const title = document.getElementById(sheet.getAttribute('aria-labelledby')!);
    expect(title?.textContent).toBe('پاسخ‌برگ • ۲ پاسخ');
    expect(within(sheet).getByText(exam.sheetLegend)).toBeTruthy();
    const subjects = within(sheet).getAllByRole('heading', { level: 3 });
    expect(subjects.map((h) => h.textContent)[7]).toBe('حقوق اساسی');
    const chips = (within: Element) => within.querySelectorAll('[role="button"]');
    expect(chips(sheet)).toHaveLength(135);
    expect(chips(sheet.querySelectorAll('section')[7])[0].textContent).toBe('۱۲۶');
    expect.soft(fill(chip(sheet, 'سؤال ۱، پاسخ داده شده، نشان‌شده'))).toBe(rgb(palette.gold));
    expect.soft(fill(chip(sheet, 'سؤال ۲، پاسخ داده شده'))).toBe(rgb(palette.answeredMint));
    expect.soft(fill(chip(sheet, 'سؤال ۳، نشان‌شده'))).toBe(rgb(palette.gold));
    expect.soft(fill(chip(sheet, 'سؤال ۴'))).toBe(rgb(palette.paper));
    expect(chip(sheet, 'سؤال ۴').textContent).toBe('۴');
  });

  it('jumps to chip 90 (index 89), closes and saves', () => {
    const { t, sheet } = openSheet();
    scrollDown();
    fireEvent.click(chip(sheet, 'سؤال ۹۰'));
    expect(t.state.sheet).toBeNull();
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(t.state.exam.index).toBe(89);
    expect(heading()).toBe('سؤال ۹۰');
    expect(lastSave(t).index).toBe(89);
    expect(scrolled()).toBe(0);
  });

  it('closes on a tap outside it, changing nothing', () => {
    const { t } = openSheet();
    fireEvent.click(document.querySelector('.MuiBackdrop-root')!);
    expect(t.state.sheet).toBeNull();
    expect(t.state.exam.index).toBe(0);
  });

  it('shows the state of the moment it opened while the clock goes on', () => {
    const { t, sheet } = openSheet();
    const before = sheet.innerHTML;
    t.tick(3);
    inAct(() => t.tick());
    expect(t.state.exam.seconds).toBe(4);
    expect(openSheetElement()!.innerHTML).toBe(before);
  });
});

describe('the keyboard on the exam page', () => {
  /** Presses a key where the focus is; true when the page took it (its default prevented). */
  function key(key: string, code: string, more: object = {}, target: Element = document.body) {
    let taken = false;
    inAct(() => {
      taken = !fireEvent.keyDown(target, { key, code, ...more });
    });
    return taken;
  }

  it('chooses and withdraws as a tap does, in any digit script', () => {
    const t = examScreen();
    expect(key('۲', 'Digit2')).toBe(true);
    expect(t.state.exam.answers[0]).toBe(2);
    expect(tile(2).getAttribute('aria-pressed')).toBe('true');
    expect(lastSave(t).answers[0]).toBe(2);
    expect(key('2', 'Numpad2')).toBe(true);
    expect(t.state.exam.answers[0]).toBe(0);
    expect(key('٤', 'Digit4')).toBe(true);
    expect(t.state.exam.answers[0]).toBe(4);
    expect(answeredText()).toBe('۱ پاسخ از ۱۳۵');
  });

  it('moves right to left, to the ends, and flags by the F position', () => {
    const t = examScreen();
    expect(key('ArrowLeft', 'ArrowLeft')).toBe(true);
    expect(heading()).toBe('سؤال ۲');
    expect(key('ArrowRight', 'ArrowRight')).toBe(true);
    expect(t.state.exam.index).toBe(0);
    expect(key('End', 'End')).toBe(true);
    expect(heading()).toBe('سؤال ۱۳۵');
    expect(key('ArrowLeft', 'ArrowLeft')).toBe(true);
    expect(t.state.exam.index).toBe(134);
    expect(t.state.dialogs).toHaveLength(0);
    expect(key('ب', 'KeyF')).toBe(true);
    expect(screen.getByRole('button', { name: exam.unflag })).toBeTruthy();
    expect(key('Home', 'Home')).toBe(true);
    expect(t.state.exam.index).toBe(0);
    expect(lastSave(t)).toMatchObject({ index: 0, flags: [134] });
  });

  it('leaves other keys and modified ones alone', () => {
    const t = examScreen();
    expect(key('1', 'Digit1', { ctrlKey: true })).toBe(false);
    expect(key('@', 'Digit2', { modifierAltGraph: true })).toBe(false);
    expect(key('a', 'KeyA')).toBe(false);
    expect(key('ArrowDown', 'ArrowDown')).toBe(false);
    expect(t.state.exam.index).toBe(0);
    expect(t.state.exam.answeredCount()).toBe(0);
    expect(t.saves).toHaveLength(0);
  });

  it('takes no key in a text field, nor while a sheet or dialog is open', async () => {
    const t = examScreen();
    const field = document.body.appendChild(document.createElement('input'));
    field.focus();
    expect(key('1', 'Digit1', {}, field)).toBe(false);
    field.remove();

    fireEvent.click(screen.getByRole('button', { name: exam.answerSheet }));
    const sheet = openSheetElement()!;
    expect(key('1', 'Digit1', {}, sheet)).toBe(false);
    expect(key('ArrowLeft', 'ArrowLeft')).toBe(false);
    inAct(() => t.state.closeSheet());

    fireEvent.click(screen.getByRole('button', { name: exam.finish }));
    expect(key('ب', 'KeyF', {}, screen.getByRole('dialog'))).toBe(false);
    expect(key('End', 'End')).toBe(false);
    inAct(() => t.answer(false));
    await settle();

    expect(t.state.exam.answeredCount()).toBe(0);
    expect(t.state.exam.flags.size).toBe(0);
    expect(t.state.exam.index).toBe(0);
    expect(key('1', 'Digit1')).toBe(true);
    expect(t.state.exam.answers[0]).toBe(1);
  });

  it('leaves Alt+Left the back request', () => {
    const t = examScreen();
    key('ArrowLeft', 'ArrowLeft', { altKey: true });
    expect(t.state.page).toBe('home');
    expect(t.state.exam.index).toBe(0);
  });

  it('stops with the page', () => {
    const t = examScreen();
    inAct(() => t.state.goTo('home'));
    expect(key('1', 'Digit1')).toBe(false);
    expect(t.state.exam.answers[0]).toBe(0);
  });
});
