import { toLatinDigits } from '../../../model';

/** The parts of a key press the exam page looks at. */
export interface ExamKeyPress {
  readonly key: string;
  readonly code: string;
  readonly ctrlKey: boolean;
  readonly altKey: boolean;
  readonly metaKey: boolean;
  readonly repeat?: boolean;
  readonly isComposing?: boolean;
}

export interface ExamKeyContext {
  /** The question shown. */
  readonly index: number;
  readonly questions: number;
  /** A dialog or sheet is open over the page. */
  readonly overlayOpen: boolean;
  /** The focus is in a text field, a dialog or a sheet. */
  readonly focusElsewhere: boolean;
}

/** What a key does on the exam page; `stay` takes the key but changes nothing. */
export type ExamKeyAction =
  | { readonly kind: 'choose'; readonly option: number }
  | { readonly kind: 'flag' }
  | { readonly kind: 'jump'; readonly question: number }
  | { readonly kind: 'stay' };

const STAY: ExamKeyAction = { kind: 'stay' };
const optionCode = /^(?:Digit|Numpad)([1-4])$/;
const optionKey = /^[1-4]$/;

/**
 * The option a key names: the typed digit in any script, else the key's position on the number
 * row or the keypad, so a layout that types other characters there still chooses. A named key
 * (the keypad's End or arrows without Num Lock) is what it says, not a digit.
 */
function optionOf(key: string, code: string): number | null {
  const typed = toLatinDigits(key);
  if (optionKey.test(typed)) return Number(typed);
  const position = optionCode.exec(code);
  return position && [...key].length === 1 ? Number(position[1]) : null;
}

/**
 * The exam page's keyboard: 1 to 4 choose or withdraw, Left and Right move forward and back in
 * the right-to-left sense, Home and End go to the ends, F (by position) toggles the flag. Null
 * means the key is not the page's and keeps its usual effect (Alt+Left stays the back request).
 */
export function examKeyAction(press: ExamKeyPress, context: ExamKeyContext): ExamKeyAction | null {
  if (press.ctrlKey || press.altKey || press.metaKey || press.isComposing) return null;
  if (context.overlayOpen || context.focusElsewhere) return null;
  const { index } = context;
  const last = context.questions - 1;
  const jump = (question: number): ExamKeyAction =>
    question === index || question < 0 || question > last ? STAY : { kind: 'jump', question };
  switch (press.key) {
    case 'ArrowLeft':
      return jump(index + 1);
    case 'ArrowRight':
      return jump(index - 1);
    case 'Home':
      return jump(0);
    case 'End':
      return jump(last);
  }
  // A held key would flip a choice or the flag on every repeat.
  if (press.code === 'KeyF') return press.repeat ? STAY : { kind: 'flag' };
  const option = optionOf(press.key, press.code);
  if (option === null) return null;
  return press.repeat ? STAY : { kind: 'choose', option };
}
