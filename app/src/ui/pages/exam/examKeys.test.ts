// @vitest-environment jsdom
import { cleanup, renderHook } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import type { MainScreenState } from '../../../state';
import { testScreen } from '../../../state/testing/testScreen';
import { examKeyAction, type ExamKeyAction, type ExamKeyPress } from './examKeys';
import { useExamKeys } from './useExamKeys';

afterEach(cleanup);

const context = { index: 10, questions: 135, overlayOpen: false, focusElsewhere: false };

function press(key: string, code: string, more: Partial<ExamKeyPress> = {}): ExamKeyPress {
  return { key, code, ctrlKey: false, altKey: false, metaKey: false, ...more };
}

const choose = (option: number): ExamKeyAction => ({ kind: 'choose', option });
const jump = (question: number): ExamKeyAction => ({ kind: 'jump', question });
const flag: ExamKeyAction = { kind: 'flag' };
const stay: ExamKeyAction = { kind: 'stay' };

describe('the exam keys', () => {
  it.each([
    // The digits in every script, on the number row and on the keypad.
    ['ASCII 1 on the number row', press('1', 'Digit1'), choose(1)],
    ['ASCII 4 on the keypad', press('4', 'Numpad4'), choose(4)],
    ['Persian ۲ on the number row', press('۲', 'Digit2'), choose(2)],
    ['Persian ۳ on the keypad', press('۳', 'Numpad3'), choose(3)],
    ['Arabic-Indic ١', press('١', 'Digit1'), choose(1)],
    ['Arabic-Indic ٤', press('٤', 'Numpad4'), choose(4)],
    ['a typed digit without a known position', press('2', ''), choose(2)],
    ['a layout typing & on the 1 key', press('&', 'Digit1'), choose(1)],
    ['Shift+2 on an English layout, typing @', press('@', 'Digit2'), choose(2)],
    ['5 and 0 are no options', press('5', 'Digit5'), null],
    ['Persian ۵', press('۵', 'Digit5'), null],
    ['0 on the keypad', press('0', 'Numpad0'), null],
    // The keypad without Num Lock is what its keys say.
    ['keypad 1 without Num Lock is End', press('End', 'Numpad1'), jump(134)],
    ['keypad 4 without Num Lock is Left', press('ArrowLeft', 'Numpad4'), jump(11)],
    ['keypad 2 without Num Lock is Down', press('ArrowDown', 'Numpad2'), null],
    ['a dead key on the number row', press('Dead', 'Digit2'), null],
    // Right to left: Left goes forward.
    ['Left', press('ArrowLeft', 'ArrowLeft'), jump(11)],
    ['Right', press('ArrowRight', 'ArrowRight'), jump(9)],
    ['Home', press('Home', 'Home'), jump(0)],
    ['End', press('End', 'End'), jump(134)],
    ['Up is left to the page', press('ArrowUp', 'ArrowUp'), null],
    // F by its position, whatever it types.
    ['F on an English layout', press('f', 'KeyF'), flag],
    ['F on a Persian layout', press('ب', 'KeyF'), flag],
    ['Shift+F', press('F', 'KeyF'), flag],
    ['the letter f at another position', press('f', 'KeyY'), null],
    ['another letter', press('a', 'KeyA'), null],
    ['Space', press(' ', 'Space'), null],
    // Only presses without Ctrl, Alt or Meta.
    ['Alt+Left, the back request', press('ArrowLeft', 'ArrowLeft', { altKey: true }), null],
    ['Ctrl+1', press('1', 'Digit1', { ctrlKey: true }), null],
    ['Meta+F', press('f', 'KeyF', { metaKey: true }), null],
    ['AltGr+2', press('2', 'Digit2', { ctrlKey: true, altKey: true }), null],
    ['Ctrl+End', press('End', 'End', { ctrlKey: true }), null],
    ['a key of an input method composing', press('1', 'Digit1', { isComposing: true }), null],
    // A held key moves on, but does not flip a choice or the flag on every repeat.
    ['held Left', press('ArrowLeft', 'ArrowLeft', { repeat: true }), jump(11)],
    ['held 1', press('1', 'Digit1', { repeat: true }), stay],
    ['held F', press('f', 'KeyF', { repeat: true }), stay],
  ])('%s', (_case, key, action) => {
    expect(examKeyAction(key, context)).toEqual(action);
  });

  it.each([
    ['Right on the first question', 0, press('ArrowRight', 'ArrowRight'), stay],
    ['Home on the first question', 0, press('Home', 'Home'), stay],
    ['Left on the first question', 0, press('ArrowLeft', 'ArrowLeft'), jump(1)],
    ['Left on the last question does not grade', 134, press('ArrowLeft', 'ArrowLeft'), stay],
    ['End on the last question', 134, press('End', 'End'), stay],
    ['Right on the last question', 134, press('ArrowRight', 'ArrowRight'), jump(133)],
    ['Home on the last question', 134, press('Home', 'Home'), jump(0)],
  ])('%s', (_case, index, key, action) => {
    expect(examKeyAction(key, { ...context, index })).toEqual(action);
  });

  it.each([
    ['a dialog or sheet is open', { overlayOpen: true }],
    ['the focus is in a field, dialog or sheet', { focusElsewhere: true }],
  ])('takes no key while %s', (_case, change) => {
    for (const key of [
      press('1', 'Digit1'),
      press('ب', 'KeyF'),
      press('ArrowLeft', 'ArrowLeft'),
      press('End', 'End'),
    ]) {
      expect(examKeyAction(key, { ...context, ...change })).toBeNull();
    }
  });
});

describe('the exam keys under an open sheet', () => {
  /** The state on the exam page with the keys listening on the window; the focus stays on the page. */
  function examKeys() {
    const t = testScreen();
    t.state.goTo('exam');
    renderHook(() => useExamKeys(t.state, window));
    const progress = () => ({
      answers: [...t.state.exam.answers],
      flags: [...t.state.exam.flags],
      index: t.state.exam.index,
    });
    return { state: t.state, progress };
  }

  /** Presses a key on the page; true when the exam page took it. */
  function keyDown(key: string, code: string): boolean {
    const event = new KeyboardEvent('keydown', { key, code, bubbles: true, cancelable: true });
    document.body.dispatchEvent(event);
    return event.defaultPrevented;
  }

  const keys: [string, string][] = [
    ['1', 'Digit1'],
    ['۴', 'Digit4'],
    ['ArrowLeft', 'ArrowLeft'],
    ['ArrowRight', 'ArrowRight'],
    ['End', 'End'],
    ['ب', 'KeyF'],
  ];

  it.each([
    ['the answer sheet', (state: MainScreenState) => state.showAnswerSheet()],
    ['the answer key', (state: MainScreenState) => state.showAnswerKey(true, null)],
  ])('leaves the question underneath %s alone', (_case, open) => {
    const { state, progress } = examKeys();
    state.exam.jumpToQuestion(5);
    open(state);
    const shown = progress();
    for (const [key, code] of keys) expect(keyDown(key, code), key).toBe(false);
    expect(progress()).toEqual(shown);

    state.closeSheet();
    expect(keyDown('1', 'Digit1')).toBe(true);
    expect(state.exam.answers[5]).toBe(1);
  });
});
