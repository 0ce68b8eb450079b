import { useLayoutEffect, useRef, useState, type ReactNode } from 'react';

/** About the height of a closed tile, so the scroll bar is right before the tiles exist. */
export const pendingTileHeight = 73;
const pendingStyle = { height: pendingTileHeight };
const listStyle = {
  flex: '1 1 0',
  minHeight: 0,
  overflowY: 'auto',
  overscrollBehavior: 'contain',
} as const;

/** Tiles built at once: more than fill the sheet, so the first view never shows a gap. */
const FIRST_TILES = 12;
/** How far beyond the visible part of the list a tile is built ahead of time. */
const BUILD_AHEAD = '600px 0px';

/**
 * A scrolling list of `count` items that builds each item only when it comes near the visible
 * part; until then it stands as an empty space of a closed tile's height. Built items stay.
 */
export function LazyTileList({
  count,
  label,
  renderItem,
}: {
  count: number;
  label: string;
  renderItem: (i: number) => ReactNode;
}) {
  const list = useRef<HTMLDivElement>(null);
  const observer = useRef<IntersectionObserver | null>(null);
  // Without the observer (older engines) every item is built at once.
  const built = typeof IntersectionObserver === 'undefined' ? count : Math.min(count, FIRST_TILES);
  const [extra, setExtra] = useState<ReadonlySet<number>>(() => new Set());

  useLayoutEffect(() => {
    if (typeof IntersectionObserver === 'undefined' || list.current === null) return;
    const io = new IntersectionObserver(
      (entries) => {
        const near = entries
          .filter((e) => e.isIntersecting)
          .map((e) => Number((e.target as HTMLElement).dataset.pending));
        if (near.length === 0) return;
        for (const e of entries) if (e.isIntersecting) io.unobserve(e.target);
        setExtra((old) => new Set([...old, ...near]));
      },
      { root: list.current, rootMargin: BUILD_AHEAD },
    );
    observer.current = io;
    return () => {
      io.disconnect();
      observer.current = null;
    };
  }, []);

  // Every empty space drawn is watched; watching one twice changes nothing.
  useLayoutEffect(() => {
    const io = observer.current;
    if (io === null || list.current === null) return;
    for (const el of list.current.querySelectorAll('[data-pending]')) io.observe(el);
  });

  const items: ReactNode[] = [];
  for (let i = 0; i < count; i++) {
    items.push(
      i < built || extra.has(i) ? (
        <div key={i} role="listitem">
          {renderItem(i)}
        </div>
      ) : (
        <div key={i} data-pending={i} aria-hidden style={pendingStyle} />
      ),
    );
  }
  return (
    <div ref={list} role="list" aria-label={label} style={listStyle}>
      {items}
    </div>
  );
}
