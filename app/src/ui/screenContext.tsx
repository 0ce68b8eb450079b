import { createContext, useContext, useRef, useSyncExternalStore, type ReactNode } from 'react';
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

/**
 * The screen's state, for its operations and for what never changes (the exam data). Reading it
 * does not draw the component again: what the component shows comes through `useScreenValue`.
 */
export function useScreenState(): MainScreenState {
  const state = useContext(ScreenContext);
  if (state === null) throw new Error('useScreenState outside the screen');
  return state;
}

/**
 * The part of the screen's state that the component shows: the component is drawn again only
 * when a state update changes it, by `isEqual` (identity unless given), so a tap redraws the
 * parts it changed and not the whole screen. The selection runs after every state update: keep
 * it cheap, and pick values, not derived lists.
 */
export function useScreenValue<T>(
  select: (state: MainScreenState) => T,
  isEqual: (a: T, b: T) => boolean = Object.is,
): T {
  const state = useScreenState();
  const last = useRef<{ value: T } | null>(null);
  const snapshot = () => {
    const next = select(state);
    if (last.current !== null && isEqual(last.current.value, next)) return last.current.value;
    last.current = { value: next };
    return next;
  };
  return useSyncExternalStore(state.subscribe, snapshot);
}

/** Equal lists of values: the same length and the same items by identity. */
export function sameItems<T extends readonly unknown[]>(a: T, b: T): boolean {
  return a.length === b.length && a.every((item, i) => Object.is(item, b[i]));
}
