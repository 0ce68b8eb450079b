import { useLayoutEffect, useRef, type ReactNode } from 'react';
import { useScreenState } from '../screenContext';

/**
 * The scrolling area under the top bar. Its content is at most `width` − 32 wide, centred at the
 * top. It lends the state its scroll position and the page's focus.
 */
export function PageArea({ width, children }: { width: number; children: ReactNode }) {
  const state = useScreenState();
  const area = useRef<HTMLDivElement>(null);
  useLayoutEffect(
    () =>
      state.attachView({
        // Setting the offset jumps at once, whatever smooth scrolling the page might ask for.
        scrollToTop: () => {
          if (area.current) area.current.scrollTop = 0;
        },
        blurFocus: () => {
          const focused = document.activeElement;
          if (focused instanceof HTMLElement) focused.blur();
        },
      }),
    [state],
  );
  return (
    <main ref={area} style={{ flex: '1 1 0', minHeight: 0, overflowY: 'auto', padding: 16 }}>
      <div
        style={{
          maxWidth: width - 32,
          marginInline: 'auto',
          display: 'flex',
          flexDirection: 'column',
        }}
      >
        {children}
      </div>
    </main>
  );
}
