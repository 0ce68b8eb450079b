import { useLayoutEffect, useRef, type ReactNode } from 'react';
import { useScreenState } from '../screenContext';
import { pageAreaClass } from './screenStyles';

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
        // On a short window the screen around the area scrolls instead.
        scrollToTop: () => {
          if (area.current === null) return;
          area.current.scrollTop = 0;
          if (area.current.parentElement) area.current.parentElement.scrollTop = 0;
        },
        blurFocus: () => {
          const focused = document.activeElement;
          if (focused instanceof HTMLElement) focused.blur();
        },
      }),
    [state],
  );
  return (
    <main ref={area} className={pageAreaClass}>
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
