import type { ExamData } from '../../model';
import { parseExamData } from './parseExamData';

/**
 * Performance entries left in the page for the benchmarks: the wait for the data's text and its
 * JSON decode (measures), the main script evaluated and the first screen drawn (marks, by the
 * loader).
 */
export const timing = {
  fetch: 'zarvel-data-fetch',
  decode: 'zarvel-data-decode',
  mainReady: 'zarvel-main-ready',
  drawn: 'zarvel-screen-drawn',
} as const;

/**
 * Decodes the exam data document from its text. The document is trusted: it is parsed, not
 * checked, and its score lists only once read.
 */
export async function decodeExamData(examText: Promise<string>): Promise<ExamData> {
  const requested = performance.now();
  const text = await examText;
  const received = performance.now();
  const data = parseExamData(text);
  const decoded = performance.now();
  performance.measure(timing.fetch, { start: requested, end: received });
  performance.measure(timing.decode, { start: received, end: decoded });
  return data;
}
