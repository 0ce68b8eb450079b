import type { ExamData } from '../../model';
import { parseExamData } from './parseExamData';

/** Relative to the page, which lives under the launcher's random prefix. */
export const dataFile = 'assets/assets/data.gz';

/**
 * Performance entries left in the page for the benchmarks: the data's read to text and its JSON
 * decode (measures), the main script evaluated and the first screen drawn (marks, by the loader).
 */
export const timing = {
  fetch: 'zarvel-data-fetch',
  decode: 'zarvel-data-decode',
  mainReady: 'zarvel-main-ready',
  drawn: 'zarvel-screen-drawn',
} as const;

/**
 * Reads and decodes the exam data document. The launcher serves it with Content-Encoding gzip,
 * so the browser has already inflated it and the body is the JSON text. The document is trusted:
 * it is parsed, not checked, and its score lists only once read.
 */
export async function loadExamData(
  fetchFile: (file: string) => Promise<Response> = fetch,
): Promise<ExamData> {
  const requested = performance.now();
  const response = await fetchFile(dataFile);
  if (!response.ok) {
    throw new Error(`${dataFile}: HTTP ${response.status}`);
  }
  // Collected as a blob, the body is stored by the browser while the scripts are still evaluating;
  // text() would leave the draining to this thread, which is free for it only once they have run.
  const text = await (await response.blob()).text();
  if (text.length === 0) {
    throw new Error(`${dataFile}: empty`);
  }
  const received = performance.now();
  const data = parseExamData(text);
  const decoded = performance.now();
  performance.measure(timing.fetch, { start: requested, end: received });
  performance.measure(timing.decode, { start: received, end: decoded });
  return data;
}
