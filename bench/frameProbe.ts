// A probe in the page that times one kind of event to the painted frame, reporting through the
// console, so that no script of the driver runs on the page's thread while it is measured.
import type { Page } from 'playwright-core';

/** From the event's time stamp, in milliseconds. */
export interface FrameFigures {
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
 * after them.
 */
export function installFrameProbe(page: Page, type: 'input' | 'click'): Promise<void> {
  return page.evaluate(
    ([type, mark]) => {
      let start: number | null = null;
      document.addEventListener(
        type!,
        (event) => {
          start = event.timeStamp;
        },
        true,
      );
      window.addEventListener(type!, () => {
        if (start === null) return;
        const t0 = start;
        start = null;
        const handled = performance.now() - t0;
        requestAnimationFrame(() => {
          const frame = performance.now() - t0;
          const after = new MessageChannel();
          after.port1.onmessage = () => {
            const painted = performance.now() - t0;
            console.log(mark + JSON.stringify({ handled, frame, painted }));
          };
          after.port2.postMessage(null);
        });
      });
    },
    [type, probeMark] as const,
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
