import { useEffect } from 'react';
import { announceFirstFrame } from './firstFrame';

/** Renders nothing; fires the first-frame event after the first commit has been painted. */
export function FirstFrameSignal() {
  useEffect(() => {
    void announceFirstFrame();
  }, []);
  return null;
}
