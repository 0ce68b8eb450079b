// Whether a drawn card would paint as it did when it was last painted. A card's painting depends
// on its subtree, its place and size, the inherited styles of its ancestors, the page's fonts and
// the reader's colour settings; the watch notes a change of any of them, so that a painting (and
// its PNG) is kept from one press to the next while none has come.

/** The reader's settings that change the page's colours or its look without a change to it. */
const readerSettings = [
  '(forced-colors: active)',
  '(prefers-contrast: more)',
  '(prefers-color-scheme: dark)',
];

export interface CardWatch {
  /**
   * True where the card is the one last seen, at the place and size it had then, and nothing
   * in it, on its ancestors, in the page's fonts or in the reader's settings has changed since.
   */
  unchanged(card: Element, box: DOMRect): boolean;
  /** The card as it stands now is the one being painted. */
  seen(card: Element, box: DOMRect): void;
}

/** Where the box stands in the document, and the pixel density it is drawn at. */
function placeOf(box: DOMRect): string {
  const { scrollX, scrollY, devicePixelRatio } = window;
  return [box.left + scrollX, box.top + scrollY, box.width, box.height, devicePixelRatio].join(' ');
}

export function cardWatch(): CardWatch {
  let changed = true;
  let card: Element | null = null;
  let place = '';
  // Once a change is noted, the card is painted anew at the next press whatever comes after it:
  // the observer lets go until then, so that a redraw of the figures pays nothing for it.
  const observer = new MutationObserver(() => note());
  const note = () => {
    changed = true;
    observer.disconnect();
  };
  document.fonts?.addEventListener('loadingdone', note);
  if (typeof matchMedia === 'function') {
    for (const query of readerSettings) matchMedia(query).addEventListener('change', note);
  }
  const watch = (watched: Element) => {
    observer.disconnect();
    // The subtree whole; of the ancestors, what their styles pass down to it.
    observer.observe(watched, {
      subtree: true,
      childList: true,
      characterData: true,
      attributes: true,
    });
    for (let up = watched.parentElement; up !== null; up = up.parentElement) {
      observer.observe(up, {
        attributes: true,
        attributeFilter: ['class', 'style', 'dir', 'lang'],
      });
    }
  };
  return {
    unchanged(now, box) {
      // Changes made in this task are not delivered yet: taken here.
      if (observer.takeRecords().length > 0) changed = true;
      return !changed && now === card && placeOf(box) === place;
    },
    seen(now, box) {
      observer.takeRecords();
      watch(now);
      card = now;
      place = placeOf(box);
      changed = false;
    },
  };
}
