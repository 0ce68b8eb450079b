import { useSyncExternalStore, type ComponentType, type ReactNode } from 'react';

/** A part of the screen whose code comes in a script of its own, after the first frame. */
export interface LazyPart<P extends object> {
  /**
   * Draws the part. Until its script has arrived it draws nothing and asks for it; once the code
   * is in, the part is drawn in the same render, with no frame of nothing in between.
   */
  readonly Part: (props: P) => ReactNode;
  /** Fetches and runs the part's script once; every caller shares that request. Never fails. */
  readonly load: () => Promise<void>;
}

/**
 * The loaded component lives beside the module registry's own copy of the script, so that a
 * draw can read it synchronously; React.lazy would suspend for a moment on every first draw.
 */
export function lazyPart<P extends object>(importer: () => Promise<ComponentType<P>>): LazyPart<P> {
  let loaded: ComponentType<P> | undefined;
  let loading: Promise<void> | undefined;
  const waiting = new Set<() => void>();
  const load = () =>
    (loading ??= importer().then(
      (component) => {
        loaded = component;
        for (const wake of waiting) wake();
      },
      () => {
        // Asked for again by the part's next draw.
        loading = undefined;
      },
    ));
  const subscribe = (wake: () => void) => {
    waiting.add(wake);
    return () => waiting.delete(wake);
  };
  const current = () => loaded;
  function Part(props: P) {
    const Loaded = useSyncExternalStore(subscribe, current, current);
    if (Loaded === undefined) {
      void load();
      return null;
    }
    return <Loaded {...props} />;
  }
  return { Part, load };
}
