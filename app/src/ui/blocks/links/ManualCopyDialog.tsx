/** Placeholder until the invitation's dialogs are built. */
export function ManualCopyDialog(_props: { onClose: () => void }) {
  return null;
}
