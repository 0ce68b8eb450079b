/** Placeholder until the institute's card is built. `channels` picks the wording. */
export function LinksCard(_props: { channels: boolean }) {
  return null;
}
