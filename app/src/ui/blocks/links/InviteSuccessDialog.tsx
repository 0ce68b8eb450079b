import CheckCircleOutlined from '@mui/icons-material/CheckCircleOutlined';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import Dialog from '@mui/material/Dialog';
import DialogActions from '@mui/material/DialogActions';
import DialogContent from '@mui/material/DialogContent';
import { palette } from '../../look/palette';
import { textSx } from '../../look/textStyle';
import { links } from '../../../texts';

const MESSAGE_ID = 'invite-success-message';

/**
 * The invitation is on the clipboard. No title: the message names the dialog. Icon and message
 * scroll together in a low window; the button row stays below them.
 */
export function InviteSuccessDialog({ onClose }: { onClose: () => void }) {
  return (
    <Dialog open onClose={onClose} aria-labelledby={MESSAGE_ID}>
      <DialogContent sx={{ display: 'flex', flexDirection: 'column', alignItems: 'center' }}>
        <CheckCircleOutlined
          aria-hidden
          sx={{ fontSize: '38px', color: palette.teal, mb: '16px' }}
        />
        <Box
          id={MESSAGE_ID}
          component="p"
          sx={[{ m: 0, textAlign: 'center' }, textSx(17, palette.ink), { lineHeight: 1.9 }]}
        >
          {links.copiedText}
        </Box>
      </DialogContent>
      <DialogActions sx={{ justifyContent: 'center' }}>
        <Button variant="contained" onClick={onClose}>
          {links.understood}
        </Button>
      </DialogActions>
    </Dialog>
  );
}
