import { useScreen } from '../screenContext';
import { AnswerKeySheet } from '../sheets/AnswerKeySheet';
import { AnswerSheet } from '../sheets/AnswerSheet';

/** Draws the state's open bottom sheet, if any. */
export function SheetHost() {
  const { sheet } = useScreen();
  if (sheet === null) return null;
  return sheet.kind === 'answerSheet' ? (
    <AnswerSheet />
  ) : (
    <AnswerKeySheet showOwnAnswers={sheet.showOwnAnswers} question={sheet.question} />
  );
}
