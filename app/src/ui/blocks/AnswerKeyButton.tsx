/** Placeholder until the answer key's button is built. */
export function AnswerKeyButton(_props: { showOwnAnswers: boolean }) {
  return null;
}
