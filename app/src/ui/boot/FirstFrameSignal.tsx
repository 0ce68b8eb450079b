import { useLayoutEffect } from 'react';
import { announceFirstFrame } from './firstFrame';

/**
 * Renders nothing; fires the first-frame event with the frame that first draws the screen, then,
 * once that frame is drawn, runs what the first frame went without, work that would otherwise
 * delay its paint. Asked for while the first commit is being made, so that the request is in
 * before that frame begins.
 */
export function FirstFrameSignal({ afterFrame }: { afterFrame: () => void }) {
  useLayoutEffect(() => {
    void announceFirstFrame().then(afterFrame);
    // Once, with the first commit.
  }, []);
  return null;
}
