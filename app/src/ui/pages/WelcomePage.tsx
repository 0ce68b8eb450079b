import { Text } from '../blocks/Text';

/** Placeholder until the page is built. */
export function WelcomePage() {
  return <Text size={15}>…</Text>;
}
