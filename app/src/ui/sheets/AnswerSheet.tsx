/** Placeholder until the answer sheet is built. */
export function AnswerSheet() {
  return null;
}
