import { useEffect } from 'react';
import type { MainScreenState } from '../../state';
import { HistoryGuard } from './historyGuard';

/** Alt+Left alone: the browser's keyboard shortcut for going back. */
function isBackShortcut(event: KeyboardEvent): boolean {
  return (
    event.key === 'ArrowLeft' && event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey
  );
}

/**
 * Takes over the host's back request (the browser's back, Alt+Left, the mouse's back button)
 * wherever the state intercepts it. The browser's back and the mouse's walk the window's history,
 * so one extra entry stands on top of the page while it must be caught: going back pops it, and
 * the state's back rule runs instead of leaving the page. The entry follows every state update as
 * it happens, not after the next drawing, so it is in place before the next input can arrive.
 * Alt+Left is caught as a key as well, since a window without browser controls may not turn it
 * into a history step; taken by the page, it no longer reaches the browser.
 */
export function useBackGuard(state: MainScreenState, win: Window = window): void {
  useEffect(() => {
    const guard = new HistoryGuard(win.history, () => state.interceptsBack());
    const onPop = () => {
      if (guard.popped() && state.interceptsBack()) state.backRequested();
      guard.sync();
    };
    const onKey = (event: KeyboardEvent) => {
      if (!isBackShortcut(event) || event.defaultPrevented || !state.interceptsBack()) return;
      event.preventDefault();
      state.backRequested();
    };
    guard.sync();
    const unsubscribe = state.subscribe(() => guard.sync());
    win.addEventListener('popstate', onPop);
    win.addEventListener('keydown', onKey);
    return () => {
      unsubscribe();
      win.removeEventListener('popstate', onPop);
      win.removeEventListener('keydown', onKey);
    };
  }, [state, win]);
}
