import { createRoot } from 'react-dom/client';
import { FirstFrameSignal } from './FirstFrameSignal';
import { loadExamData } from './loadExamData';
import { RankApp } from './RankApp';

/**
 * The page's start: load the exam data, then draw the screen into the container. A document that
 * cannot be loaded ends the start quietly: the shell's splash stays and nothing is retried.
 * Resolves true when the screen was started.
 */
export async function startPage(
  container: HTMLElement,
  fetchFile: typeof fetch = fetch,
): Promise<boolean> {
  let data;
  try {
    data = await loadExamData(fetchFile);
  } catch {
    return false;
  }
  createRoot(container).render(
    <>
      <RankApp data={data} />
      <FirstFrameSignal />
    </>,
  );
  return true;
}
