import { lazyPart } from '../blocks/lazyPart';
import { useScreenValue } from '../screenContext';

const notice = lazyPart(() => import('./SupersededNotice').then((m) => m.SupersededNotice));

/** The notice's part, which loads after the first frame. */
export const laterSuperseded = notice;

/** Covers the window while another one saves the answers; nothing is drawn otherwise. */
export function SupersededHost() {
  const superseded = useScreenValue((s) => s.superseded);
  return superseded ? <notice.Part /> : null;
}
