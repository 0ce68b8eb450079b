import { useEffect } from 'react';
import type { MainScreenState } from '../../../state';
import { examKeyAction } from './examKeys';

const textField = 'input, textarea, select, [contenteditable]:not([contenteditable="false"])';
const overlay = '[role="dialog"], [role="alertdialog"], [aria-modal="true"]';

/** Whether the element is a text field or stands in a dialog or sheet. */
export function isFocusElsewhere(element: EventTarget | null): boolean {
  return element instanceof Element && element.closest(`${textField}, ${overlay}`) !== null;
}

/** Runs the exam page's keys on the state while the page is shown. */
export function useExamKeys(state: MainScreenState, win: Window = window): void {
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.defaultPrevented) return;
      const press = {
        key: event.key,
        code: event.code,
        ctrlKey: event.ctrlKey,
        // AltGr, which Linux reports apart from Alt, types other characters: it counts as Alt.
        altKey: event.altKey || event.getModifierState('AltGraph'),
        metaKey: event.metaKey,
        repeat: event.repeat,
        isComposing: event.isComposing,
      };
      const action = examKeyAction(press, {
        index: state.exam.index,
        questions: state.exam.answers.length,
        overlayOpen: state.hasOverlay(),
        focusElsewhere:
          isFocusElsewhere(event.target) || isFocusElsewhere(win.document.activeElement),
      });
      if (action === null) return;
      // The page would otherwise also scroll on the arrows, Home and End.
      event.preventDefault();
      switch (action.kind) {
        case 'choose':
          state.exam.chooseOption(action.option);
          break;
        case 'flag':
          state.exam.toggleFlag();
          break;
        case 'jump':
          state.exam.jumpToQuestion(action.question);
          break;
      }
    };
    win.addEventListener('keydown', onKeyDown);
    return () => win.removeEventListener('keydown', onKeyDown);
  }, [state, win]);
}
