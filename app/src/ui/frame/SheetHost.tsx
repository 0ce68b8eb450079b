import { lazyPart } from '../blocks/lazyPart';
import { useScreen } from '../screenContext';

const answerSheet = lazyPart(() => import('../sheets/AnswerSheet').then((m) => m.AnswerSheet));
const answerKeySheet = lazyPart(() =>
  import('../sheets/AnswerKeySheet').then((m) => m.AnswerKeySheet),
);

/** The sheets' parts, which load after the first frame. */
export const laterSheets = [answerSheet, answerKeySheet];

/** Draws the state's open bottom sheet, if any. */
export function SheetHost() {
  const { sheet } = useScreen();
  if (sheet === null) return null;
  return sheet.kind === 'answerSheet' ? (
    <answerSheet.Part />
  ) : (
    <answerKeySheet.Part showOwnAnswers={sheet.showOwnAnswers} question={sheet.question} />
  );
}
