import type { OpenDialog } from '../../state';
import { ConfirmDialog } from '../blocks/ConfirmDialog';
import { InviteSuccessDialog } from '../blocks/links/InviteSuccessDialog';
import { ManualCopyDialog } from '../blocks/links/ManualCopyDialog';
import { useScreen } from '../screenContext';

/** Draws the state's open dialogs, the latest on top. */
export function DialogHost() {
  const state = useScreen();
  return state.dialogs.map((open: OpenDialog) => {
    const close = (answer: boolean) => state.closeDialog(open.id, answer);
    switch (open.dialog.kind) {
      case 'confirm':
        return <ConfirmDialog key={open.id} message={open.dialog.message} onAnswer={close} />;
      case 'inviteSuccess':
        return <InviteSuccessDialog key={open.id} onClose={() => close(true)} />;
      case 'manualCopy':
        return <ManualCopyDialog key={open.id} onClose={() => close(true)} />;
    }
  });
}
