import { createContext, useContext, useSyncExternalStore, type ReactNode } from 'react';
import type { MainScreenState } from '../state';

const ScreenContext = createContext<MainScreenState | null>(null);

export function ScreenProvider({
  state,
  children,
}: {
  state: MainScreenState;
  children: ReactNode;
}) {
  return <ScreenContext.Provider value={state}>{children}</ScreenContext.Provider>;
}

/** The screen's state; the calling component is drawn again after every state update. */
export function useScreen(): MainScreenState {
  const state = useContext(ScreenContext);
  if (state === null) throw new Error('useScreen outside the screen');
  useSyncExternalStore(state.subscribe, state.getRevision);
  return state;
}
