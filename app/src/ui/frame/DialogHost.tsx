import type { OpenDialog } from '../../state';
import { lazyPart } from '../blocks/lazyPart';
import { useScreenState, useScreenValue } from '../screenContext';

const confirm = lazyPart(() => import('../blocks/ConfirmDialog').then((m) => m.ConfirmDialog));
const inviteSuccess = lazyPart(() =>
  import('../blocks/links/InviteSuccessDialog').then((m) => m.InviteSuccessDialog),
);
const manualCopy = lazyPart(() =>
  import('../blocks/links/ManualCopyDialog').then((m) => m.ManualCopyDialog),
);

/** The dialogs' parts, which load after the first frame. */
export const laterDialogs = [confirm, inviteSuccess, manualCopy];

/** Draws the state's open dialogs, the latest on top. */
export function DialogHost() {
  const state = useScreenState();
  const dialogs = useScreenValue((s) => s.dialogs);
  return dialogs.map((open: OpenDialog) => {
    const close = (answer: boolean) => state.closeDialog(open.id, answer);
    switch (open.dialog.kind) {
      case 'confirm':
        return <confirm.Part key={open.id} message={open.dialog.message} onAnswer={close} />;
      case 'inviteSuccess':
        return <inviteSuccess.Part key={open.id} onClose={() => close(true)} />;
      case 'manualCopy':
        return <manualCopy.Part key={open.id} onClose={() => close(true)} />;
    }
  });
}
