/** Placeholder until the invitation's dialogs are built. */
export function InviteSuccessDialog(_props: { onClose: () => void }) {
  return null;
}
