import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import Dialog from '@mui/material/Dialog';
import DialogActions from '@mui/material/DialogActions';
import DialogContent from '@mui/material/DialogContent';
import { palette } from '../look/palette';
import { textSx } from '../look/textStyle';
import { useScreenState, useScreenValue } from '../screenContext';
import { superseded } from '../../texts';

const MESSAGE_ID = 'superseded-message';

/**
 * While another window saves the answers, this one is covered until the candidate continues
 * here. It has no way to close: no escape, no tap outside, and back requests leave it standing.
 */
export function SupersededNotice() {
  const state = useScreenState();
  const shown = useScreenValue((s) => s.superseded);
  return (
    <Dialog
      open={shown}
      aria-labelledby={MESSAGE_ID}
      // Above any dialog or sheet that was open when the other window took over.
      sx={{ zIndex: (theme) => theme.zIndex.modal + 1 }}
    >
      <DialogContent>
        <Box
          id={MESSAGE_ID}
          component="p"
          sx={[{ m: 0, textAlign: 'center' }, textSx(17, palette.ink), { lineHeight: 1.9 }]}
        >
          {superseded.message}
        </Box>
      </DialogContent>
      <DialogActions sx={{ justifyContent: 'center', pb: '16px' }}>
        <Button variant="contained" autoFocus onClick={() => void state.continueHere()}>
          {superseded.continueHere}
        </Button>
      </DialogActions>
    </Dialog>
  );
}
