import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import Dialog from '@mui/material/Dialog';
import DialogActions from '@mui/material/DialogActions';
import DialogContent from '@mui/material/DialogContent';
import type { Theme } from '@mui/material/styles';
import { palette } from '../look/palette';
import { textSx } from '../look/textStyle';
import { useScreenState, useScreenValue } from '../screenContext';
import { superseded } from '../../texts';

const MESSAGE_ID = 'superseded-message';

// Above any dialog or sheet that was open when the other window took over.
const dialogSx = { zIndex: (theme: Theme) => theme.zIndex.modal + 1 };
const messageSx = [
  { m: 0, textAlign: 'center' },
  textSx(17, palette.ink),
  { lineHeight: 1.9 },
] as const;
const actionsSx = { justifyContent: 'center', pb: '16px' } as const;

/**
 * While another window saves the answers, this one is covered until the candidate continues
 * here. It has no way to close: no escape, no tap outside, and back requests leave it standing.
 */
export function SupersededNotice() {
  const state = useScreenState();
  const shown = useScreenValue((s) => s.superseded);
  return (
    <Dialog open={shown} aria-labelledby={MESSAGE_ID} sx={dialogSx}>
      <DialogContent>
        <Box id={MESSAGE_ID} component="p" sx={messageSx}>
          {superseded.message}
        </Box>
      </DialogContent>
      <DialogActions sx={actionsSx}>
        <Button variant="contained" autoFocus onClick={() => void state.continueHere()}>
          {superseded.continueHere}
        </Button>
      </DialogActions>
    </Dialog>
  );
}
