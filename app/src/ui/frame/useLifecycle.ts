import { useEffect } from 'react';
import type { Lifecycle, MainScreenState } from '../../state';

/** The window's lifecycle: in the foreground only while it is visible and has the focus. */
export function currentLifecycle(doc: Document): Lifecycle {
  if (doc.visibilityState !== 'visible') return 'hidden';
  return doc.hasFocus() ? 'resumed' : 'inactive';
}

/** Reports every focus and visibility change of the window to the state. */
export function useLifecycle(state: MainScreenState, win: Window = window): void {
  useEffect(() => {
    const report = () => state.lifecycleChanged(currentLifecycle(win.document));
    win.addEventListener('focus', report);
    win.addEventListener('blur', report);
    win.document.addEventListener('visibilitychange', report);
    return () => {
      win.removeEventListener('focus', report);
      win.removeEventListener('blur', report);
      win.document.removeEventListener('visibilitychange', report);
    };
  }, [state, win]);
}
