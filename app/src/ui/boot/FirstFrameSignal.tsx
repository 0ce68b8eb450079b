import { useLayoutEffect } from 'react';
import { announceFirstFrame } from './firstFrame';
import { loadLaterParts } from './laterParts';

/**
 * Renders nothing; fires the first-frame event with the frame that first draws the screen, then,
 * once that frame is drawn, has the parts it went without fetched: asking for them runs each
 * part's import, work that would otherwise delay the frame's paint. Asked for while the first
 * commit is being made, so that the request is in before that frame begins.
 */
export function FirstFrameSignal() {
  useLayoutEffect(() => {
    void announceFirstFrame().then(loadLaterParts);
  }, []);
  return null;
}
