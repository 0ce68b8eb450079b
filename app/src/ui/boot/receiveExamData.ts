import type { ExamData } from '../../model';
import type { DecoderReply } from './decoderMessages';
import { unpackNumberLists } from './unpackNumberLists';

/** Performance measures left in the page for the benchmarks. */
export const timing = {
  /** The worker's decode, from the shell's reply to the packed document. */
  decode: 'zarvel-data-decode',
  /** The page's thread taking the worker's reply and making the document's lists plain again. */
  receive: 'zarvel-data-receive',
} as const;

/** The exam data from the decoder worker's reply; rejects when the worker has none. */
export async function receiveExamData(reply: Promise<DecoderReply>): Promise<ExamData> {
  const message = await reply;
  const taken = performance.now();
  if ('failure' in message) throw new Error(message.failure);
  const data = unpackNumberLists(message.document) as ExamData;
  const origin = performance.timeOrigin;
  performance.measure(timing.decode, {
    start: message.decoding.start - origin,
    end: message.decoding.end - origin,
  });
  performance.measure(timing.receive, { start: taken, end: performance.now() });
  return data;
}
