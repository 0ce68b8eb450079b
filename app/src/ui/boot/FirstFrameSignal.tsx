import { useLayoutEffect } from 'react';
import { announceFirstFrame } from './firstFrame';
import { loadLaterParts } from './laterParts';

/**
 * Renders nothing; fires the first-frame event with the frame that first draws the screen, then
 * has the parts that frame went without fetched. Asked for while the first commit is being made,
 * so that the request is in before that frame begins.
 */
export function FirstFrameSignal() {
  useLayoutEffect(() => {
    void announceFirstFrame().then(loadLaterParts);
  }, []);
  return null;
}
