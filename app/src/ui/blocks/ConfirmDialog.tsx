import Button from '@mui/material/Button';
import Dialog from '@mui/material/Dialog';
import DialogActions from '@mui/material/DialogActions';
import DialogTitle from '@mui/material/DialogTitle';
import { palette } from '../look/palette';
import { textSx } from '../look/textStyle';
import { confirmNo, confirmYes } from '../../texts';

const titleSx = textSx(18, palette.ink);

/**
 * A yes/no question over the screen. Only "تأیید" answers yes; a tap outside, the escape key or
 * a back request closes it as a no.
 */
export function ConfirmDialog({
  message,
  onAnswer,
}: {
  message: string;
  onAnswer: (yes: boolean) => void;
}) {
  return (
    <Dialog open onClose={() => onAnswer(false)} aria-labelledby="confirm-title">
      <DialogTitle id="confirm-title" sx={titleSx}>
        {message}
      </DialogTitle>
      <DialogActions>
        <Button onClick={() => onAnswer(false)}>{confirmNo}</Button>
        <Button variant="contained" onClick={() => onAnswer(true)}>
          {confirmYes}
        </Button>
      </DialogActions>
    </Dialog>
  );
}
