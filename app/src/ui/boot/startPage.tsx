import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import firstScreenSheet from 'virtual:first-screen-styles';
import type { ExamData } from '../../model';
import { FirstFrameSignal } from './FirstFrameSignal';
import { loadLaterParts } from './laterParts';
import { RankApp } from '../RankApp';
import { placePrebuiltSheet } from '../look/prebuiltSheet';
import { rtlCacheKey } from '../look/rtlCache';

/**
 * Draws the screen into the container once the exam data has arrived. A document that could not
 * be loaded ends the start quietly: the shell's splash stays and nothing is retried.
 * Resolves true when the screen was started.
 */
export async function startPage(
  container: HTMLElement,
  examData: Promise<ExamData>,
): Promise<boolean> {
  let data;
  try {
    data = await examData;
  } catch {
    return false;
  }
  // The first screen's styles, written by the build: the style runtime finds them in place and
  // compiles and inserts none of its own rules for that screen.
  placePrebuiltSheet(document, rtlCacheKey, firstScreenSheet);
  // Once the first frame is drawn: the scripts of the parts it went without, and, in a task of its
  // own, the score lists, so that both are in before the candidate asks for an estimate.
  const afterFrame = () => {
    void loadLaterParts();
    setTimeout(() => data.years.length, 0);
  };
  const root = createRoot(container);
  // Drawn in this task rather than a scheduled one, so that no frame goes by before it.
  flushSync(() =>
    root.render(
      <>
        <RankApp data={data} />
        <FirstFrameSignal afterFrame={afterFrame} />
      </>,
    ),
  );
  return true;
}
