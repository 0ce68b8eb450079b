import { useEffect, type RefObject } from 'react';
import { noticeLift, type Span } from './noticeLift';

const noticeSelector = '.MuiSnackbar-root';
const liftProperty = '--notice-lift';

/** The box of the focused control, or null when the focus is on no control of the screen. */
function focusedSpan(doc: Document, notice: Element): Span | null {
  const focused = doc.activeElement;
  if (focused === null || focused === doc.body || notice.contains(focused)) return null;
  return focused.getBoundingClientRect();
}

/**
 * Keeps the focused control in sight. A notice that would cover it rises above it, for as long as
 * both stand (the notice comes and goes, the focus moves, the page scrolls under it). When the
 * save-failure line appears, the screen ends above it, and the focused control is scrolled back
 * into the part still shown.
 */
export function useFocusInSight(screen: RefObject<HTMLElement | null>, win: Window = window) {
  useEffect(() => {
    const root = screen.current;
    if (root === null) return;
    const doc = win.document;
    let lift = 0;
    const placeNotice = () => {
      const notice = root.querySelector(noticeSelector);
      let wanted = 0;
      if (notice !== null) {
        const box = notice.getBoundingClientRect();
        const unlifted = {
          left: box.left,
          right: box.right,
          top: box.top + lift,
          bottom: box.bottom + lift,
        };
        wanted = noticeLift(unlifted, focusedSpan(doc, notice));
      }
      if (wanted === lift) return;
      lift = wanted;
      if (lift === 0) root.style.removeProperty(liftProperty);
      else root.style.setProperty(liftProperty, `${lift}px`);
    };
    const bringFocusBack = () => {
      const focused = doc.activeElement;
      if (focused instanceof HTMLElement && focused !== doc.body) {
        focused.scrollIntoView({ block: 'nearest' });
      }
      placeNotice();
    };
    const notices = new MutationObserver(placeNotice);
    notices.observe(root, { childList: true, subtree: true });
    const savedLine = new MutationObserver(bringFocusBack);
    savedLine.observe(doc.documentElement, { attributes: true, attributeFilter: ['style'] });
    doc.addEventListener('focusin', placeNotice);
    doc.addEventListener('focusout', placeNotice);
    doc.addEventListener('scroll', placeNotice, true);
    win.addEventListener('resize', placeNotice);
    return () => {
      notices.disconnect();
      savedLine.disconnect();
      doc.removeEventListener('focusin', placeNotice);
      doc.removeEventListener('focusout', placeNotice);
      doc.removeEventListener('scroll', placeNotice, true);
      win.removeEventListener('resize', placeNotice);
    };
  }, [screen, win]);
}
