/** Placeholder until the answer key is built. */
export function AnswerKeySheet(_props: { showOwnAnswers: boolean; question: number | null }) {
  return null;
}
