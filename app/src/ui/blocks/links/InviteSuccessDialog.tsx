import CheckCircleOutlined from '@mui/icons-material/CheckCircleOutlined';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import Dialog from '@mui/material/Dialog';
import DialogActions from '@mui/material/DialogActions';
import DialogContent from '@mui/material/DialogContent';
import { palette } from '../../look/palette';
import { textSx } from '../../look/textStyle';
import { rem } from '../../look/typography';
import { links } from '../../../texts';

const MESSAGE_ID = 'invite-success-message';

const contentSx = { display: 'flex', flexDirection: 'column', alignItems: 'center' } as const;
const iconSx = { fontSize: rem(38), color: palette.teal, mb: '16px' } as const;
const messageSx = [
  { m: 0, textAlign: 'center' },
  textSx(17, palette.ink),
  { lineHeight: 1.9 },
] as const;
const actionsSx = { justifyContent: 'center' } as const;

/**
 * The invitation is on the clipboard. No title: the message names the dialog. Icon and message
 * scroll together in a low window; the button row stays below them.
 */
export function InviteSuccessDialog({ onClose }: { onClose: () => void }) {
  return (
    <Dialog open onClose={onClose} aria-labelledby={MESSAGE_ID}>
      <DialogContent sx={contentSx}>
        <CheckCircleOutlined aria-hidden sx={iconSx} />
        <Box id={MESSAGE_ID} component="p" sx={messageSx}>
          {links.copiedText}
        </Box>
      </DialogContent>
      <DialogActions sx={actionsSx}>
        <Button variant="contained" onClick={onClose}>
          {links.understood}
        </Button>
      </DialogActions>
    </Dialog>
  );
}
