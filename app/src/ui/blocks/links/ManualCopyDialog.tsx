import Button from '@mui/material/Button';
import Dialog from '@mui/material/Dialog';
import DialogActions from '@mui/material/DialogActions';
import DialogContent from '@mui/material/DialogContent';
import DialogTitle from '@mui/material/DialogTitle';
import Typography from '@mui/material/Typography';
import { invitationText } from '../../../texts';
import { palette } from '../../look/palette';
import { textSx } from '../../look/textStyle';
import { closeLabel, links } from '../../../texts';

const TITLE_ID = 'manual-copy-title';

const titleSx = textSx(15, palette.ink);
// Line feeds kept, so the paragraphs show and copy as they are.
const invitationSx = { whiteSpace: 'pre-wrap', userSelect: 'text' } as const;

/** The clipboard could not be written: the whole invitation, to be selected and copied by hand. */
export function ManualCopyDialog({ onClose }: { onClose: () => void }) {
  return (
    <Dialog open onClose={onClose} aria-labelledby={TITLE_ID}>
      <DialogTitle id={TITLE_ID} sx={titleSx}>
        {links.manualCopyTitle}
      </DialogTitle>
      <DialogContent>
        <Typography sx={invitationSx}>{invitationText}</Typography>
      </DialogContent>
      <DialogActions>
        <Button onClick={onClose}>{closeLabel}</Button>
      </DialogActions>
    </Dialog>
  );
}
