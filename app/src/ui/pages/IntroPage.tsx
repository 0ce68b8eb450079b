import { Text } from '../blocks/Text';

/** Placeholder until the page is built. */
export function IntroPage() {
  return <Text size={15}>…</Text>;
}
