// A probe in the page that times one kind of event to the painted frame, reporting through the
// console, so that no script of the driver runs on the page's thread while it is measured.
import type { Page } from 'playwright-core';

/** From the event's time stamp, in milliseconds. */
export interface FrameFigures {
  /** To its first listener (after the events that came before it, a press and a release). */
  delivered: number;
  /** The event's target stands inside an element of the probe's selector, if it has one. */
  inside: boolean;
  /** To the end of its handlers (the state's update and the redraw). */
  handled: number;
  /** To the next animation frame. */
  frame: number;
  /** To the task after that frame, which runs once the frame has been painted. */
  painted: number;
}

const probeMark = 'zarvel-bench-frame ';

/**
 * Capturing on the document runs before the page's own handlers, the window's bubbling listener
 * after them. `inside` tells the events on elements within the selector from the others.
 */
export function installFrameProbe(
  page: Page,
  type: 'input' | 'click',
  inside = ':root',
): Promise<void> {
  return page.evaluate(
    ([type, mark, selector]) => {
      // Inline, not a named helper: the evaluated function must not call into the bundler's
      // own helpers, which the page does not have.
      let start: number | null = null;
      let delivered = 0;
      document.addEventListener(
        type!,
        (event) => {
          start = event.timeStamp;
          delivered = performance.now() - start;
        },
        true,
      );
      window.addEventListener(type!, (event) => {
        if (start === null) return;
        const t0 = start;
        start = null;
        const target = event.target;
        const within = target instanceof Element && target.closest(selector!) !== null;
        const handled = performance.now() - t0;
        requestAnimationFrame(() => {
          const frame = performance.now() - t0;
          const after = new MessageChannel();
          after.port1.onmessage = () => {
            const painted = performance.now() - t0;
            const figures = { delivered, inside: within, handled, frame, painted };
            console.log(mark + JSON.stringify(figures));
          };
          after.port2.postMessage(null);
        });
      });
    },
    [type, probeMark, inside] as const,
  );
}

/** Runs the action and returns the figures the probe reports for its event. */
export async function framedAfter(page: Page, action: () => Promise<void>): Promise<FrameFigures> {
  const reported = page.waitForEvent('console', {
    predicate: (message) => message.text().startsWith(probeMark),
    timeout: 10_000,
  });
  await action();
  return JSON.parse((await reported).text().slice(probeMark.length)) as FrameFigures;
}
