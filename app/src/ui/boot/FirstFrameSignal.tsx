import { useLayoutEffect } from 'react';
import { announceFirstFrame } from './firstFrame';

/**
 * Renders nothing; fires the first-frame event with the frame that first draws the screen. Asked
 * for while the first commit is being made, so that the request is in before that frame begins.
 */
export function FirstFrameSignal() {
  useLayoutEffect(() => {
    void announceFirstFrame();
  }, []);
  return null;
}
