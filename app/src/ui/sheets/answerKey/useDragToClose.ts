import { useMemo, useRef, type PointerEvent } from 'react';

/** A drag down by this share of the sheet's height closes it; a shorter one springs back. */
const CLOSE_SHARE = 0.25;
/** A quick flick closes it too, in pixels per millisecond. */
const CLOSE_SPEED = 0.8;

/**
 * Pointer handlers for the part of a bottom sheet that can be dragged: the sheet follows the
 * pointer downwards and closes when let go far enough down or fast enough.
 */
export function useDragToClose(sheet: () => HTMLElement | null, close: () => void) {
  const drag = useRef<{ id: number; y: number; t: number; dy: number } | null>(null);
  // The latest callbacks, read at the pointer's events: the handlers stay the same object, so a
  // part memoized on them is not drawn again.
  const latest = useRef({ sheet, close });
  latest.current = { sheet, close };
  return useMemo(() => {
    const move = (dy: number, animate: boolean) => {
      const el = latest.current.sheet();
      if (!el) return;
      el.style.transition = animate ? 'transform 150ms ease-out' : 'none';
      el.style.transform = dy > 0 ? `translateY(${dy}px)` : '';
    };
    return {
      onPointerDown(event: PointerEvent<HTMLElement>) {
        if (event.button !== 0 || (event.target as Element).closest('button')) return;
        drag.current = { id: event.pointerId, y: event.clientY, t: event.timeStamp, dy: 0 };
        event.currentTarget.setPointerCapture(event.pointerId);
      },
      onPointerMove(event: PointerEvent<HTMLElement>) {
        const d = drag.current;
        if (!d || d.id !== event.pointerId) return;
        d.dy = Math.max(0, event.clientY - d.y);
        move(d.dy, false);
      },
      onPointerUp(event: PointerEvent<HTMLElement>) {
        const d = drag.current;
        if (!d || d.id !== event.pointerId) return;
        drag.current = null;
        const height = latest.current.sheet()?.offsetHeight ?? Infinity;
        const speed = d.dy / Math.max(1, event.timeStamp - d.t);
        if (d.dy > height * CLOSE_SHARE || (d.dy > 24 && speed > CLOSE_SPEED)) {
          latest.current.close();
        } else move(0, true);
      },
      onPointerCancel() {
        drag.current = null;
        move(0, true);
      },
    };
  }, []);
}
