import Snackbar from '@mui/material/Snackbar';
import { noticeMs } from '../../state';
import { useScreen } from '../screenContext';

/** A short message at the bottom of the screen, as plain text, for four seconds. */
export function NoticeBar() {
  const state = useScreen();
  const { notice } = state;
  if (notice === null) return null;
  return (
    <Snackbar
      key={notice.id}
      open
      message={notice.message}
      autoHideDuration={noticeMs}
      anchorOrigin={{ vertical: 'bottom', horizontal: 'center' }}
      onClose={(_event, reason) => {
        if (reason !== 'clickaway') state.closeNotice(notice.id);
      }}
    />
  );
}
