import { useEffect, useRef } from 'react';
import type { MainScreenState } from '../../state';

const GUARD = { zarvelBackGuard: true };

function isGuard(entry: unknown): boolean {
  return typeof entry === 'object' && entry !== null && 'zarvelBackGuard' in entry;
}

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
 * the state's back rule runs instead of leaving the page. Alt+Left is caught as a key as well,
 * since a window without browser controls may not turn it into a history step; taken by the page,
 * it no longer reaches the browser.
 */
export function useBackGuard(state: MainScreenState, win: Window = window): void {
  const guarded = useRef(isGuard(win.history.state));
  const ownPops = useRef(0);
  const intercepts = state.interceptsBack();

  useEffect(() => {
    const sync = () => {
      const wanted = state.interceptsBack();
      if (wanted && !guarded.current) {
        win.history.pushState(GUARD, '');
        guarded.current = true;
      } else if (!wanted && guarded.current) {
        guarded.current = false;
        ownPops.current++;
        win.history.back();
      }
    };
    const onPop = () => {
      if (ownPops.current > 0) {
        ownPops.current--;
        return;
      }
      guarded.current = isGuard(win.history.state);
      if (state.interceptsBack()) state.backRequested();
      sync();
    };
    const onKey = (event: KeyboardEvent) => {
      if (!isBackShortcut(event) || event.defaultPrevented || !state.interceptsBack()) return;
      event.preventDefault();
      state.backRequested();
      sync();
    };
    sync();
    win.addEventListener('popstate', onPop);
    win.addEventListener('keydown', onKey);
    return () => {
      win.removeEventListener('popstate', onPop);
      win.removeEventListener('keydown', onKey);
    };
  }, [state, win, intercepts]);
}
