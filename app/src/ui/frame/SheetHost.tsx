import { useState } from 'react';
import { lazyPart } from '../blocks/lazyPart';
import { useScreenValue } from '../screenContext';

const answerSheet = lazyPart(() => import('../sheets/AnswerSheet').then((m) => m.AnswerSheet));
const answerKeySheet = lazyPart(() =>
  import('../sheets/AnswerKeySheet').then((m) => m.AnswerKeySheet),
);

/** The sheets' parts, which load after the first frame. */
export const laterSheets = [answerSheet, answerKeySheet];

/**
 * Draws the state's open bottom sheet, if any. The answer key on all questions, once opened,
 * stays drawn and hidden while closed, so that it opens again on the tiles it has built.
 */
export function SheetHost() {
  const sheet = useScreenValue((s) => s.sheet);
  const allQuestions = sheet?.kind === 'answerKey' && sheet.question === null;
  const [kept, setKept] = useState<{ showOwnAnswers: boolean } | null>(null);
  if (allQuestions && kept?.showOwnAnswers !== sheet.showOwnAnswers) {
    setKept({ showOwnAnswers: sheet.showOwnAnswers });
  }
  return (
    <>
      {sheet?.kind === 'answerSheet' && <answerSheet.Part />}
      {sheet?.kind === 'answerKey' && sheet.question !== null && (
        <answerKeySheet.Part open showOwnAnswers={sheet.showOwnAnswers} question={sheet.question} />
      )}
      {kept && (
        <answerKeySheet.Part
          open={allQuestions}
          showOwnAnswers={kept.showOwnAnswers}
          question={null}
        />
      )}
    </>
  );
}
