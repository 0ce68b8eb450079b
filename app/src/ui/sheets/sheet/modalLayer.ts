/** Elements that the keyboard reaches by Tab, when they are not disabled. */
const TABBABLE =
  'button, [href], input, select, textarea, summary, [tabindex]:not([tabindex="-1"])';

/** The controls inside `root` that Tab reaches, in document order. */
export function tabbablesIn(root: Element): HTMLElement[] {
  return [...root.querySelectorAll<HTMLElement>(TABBABLE)].filter(
    (el) => !el.matches(':disabled') && el.tabIndex >= 0,
  );
}

// Elements that take no aria-hidden, or on which it means nothing.
const NOT_HIDDEN = new Set(['SCRIPT', 'STYLE', 'LINK', 'TEMPLATE', 'META', 'NOSCRIPT']);

/**
 * Hides the document's other top-level parts from assistive technology while a modal layer
 * shows, as the page under it cannot be reached; returns what shows them again. Parts hidden
 * already are left as they are.
 */
export function hideOthers(layer: Element): () => void {
  const hidden: Element[] = [];
  for (const el of layer.parentElement?.children ?? []) {
    if (el === layer || NOT_HIDDEN.has(el.tagName) || el.getAttribute('aria-hidden') === 'true') {
      continue;
    }
    el.setAttribute('aria-hidden', 'true');
    hidden.push(el);
  }
  return () => {
    for (const el of hidden) el.removeAttribute('aria-hidden');
  };
}

/**
 * Runs `task` once the next frame has been painted (a frame callback runs before the paint, a
 * task it queues after it); returns what cancels it.
 */
export function afterNextPaint(task: () => void): () => void {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const frame = requestAnimationFrame(() => {
    timer = setTimeout(task, 0);
  });
  return () => {
    cancelAnimationFrame(frame);
    clearTimeout(timer);
  };
}
