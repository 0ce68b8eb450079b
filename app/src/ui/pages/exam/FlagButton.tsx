import Bookmark from '@mui/icons-material/Bookmark';
import BookmarkBorder from '@mui/icons-material/BookmarkBorder';
import IconButton from '@mui/material/IconButton';
import { focusRing } from '../../look/focusRing';
import { palette } from '../../look/palette';
import { useScreenState, useScreenValue } from '../../screenContext';
import { exam } from '../../../texts';

const flagSx = [{ color: palette.sea }, focusRing];

/** The flag of the question shown: a filled bookmark while it is flagged. */
export function FlagButton() {
  const state = useScreenState();
  const flagged = useScreenValue((s) => s.exam.flags.has(s.exam.index));
  return (
    <IconButton
      aria-label={flagged ? exam.unflag : exam.flag}
      onClick={() => state.exam.toggleFlag()}
      sx={flagSx}
    >
      {flagged ? <Bookmark /> : <BookmarkBorder />}
    </IconButton>
  );
}
