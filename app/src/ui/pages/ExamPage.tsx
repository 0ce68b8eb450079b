import { Text } from '../blocks/Text';

/** Placeholder until the page is built. */
export function ExamPage() {
  return <Text size={15}>…</Text>;
}
