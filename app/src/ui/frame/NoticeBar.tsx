import { noticeMs } from '../../state';
import { lazyPart } from '../blocks/lazyPart';
import { useScreenState, useScreenValue } from '../screenContext';

/** The notice bar's part of the toolkit, which loads after the first frame. */
export const laterNotice = lazyPart(() => import('@mui/material/Snackbar').then((m) => m.default));
const Snackbar = laterNotice.Part;

/** A short message at the bottom of the screen, as plain text, for four seconds. */
export function NoticeBar() {
  const state = useScreenState();
  const notice = useScreenValue((s) => s.notice);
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
