import type { DecodeRequest, DecoderReply } from './decoderMessages';
import { packNumberLists } from './packNumberLists';

const now = () => performance.timeOrigin + performance.now();

/**
 * The decoder worker's work: the shell's reply to its read of the exam data, to the decoded
 * document and the buffers to transfer with it. The launcher serves the document with
 * Content-Encoding gzip, so the body is already the JSON text. The document is trusted: it is
 * parsed, not checked. A refusal, an empty body or text that is not JSON is a failure.
 */
export async function decodeExamData(
  request: DecodeRequest,
): Promise<{ reply: DecoderReply; transfer: ArrayBuffer[] }> {
  const start = now();
  try {
    if (request.status < 200 || request.status > 299) {
      throw new Error(`HTTP ${request.status}`);
    }
    const text = await request.body.text();
    if (text.length === 0) throw new Error('empty');
    const transfer: ArrayBuffer[] = [];
    const document = packNumberLists(JSON.parse(text), transfer);
    return { reply: { document, decoding: { start, end: now() } }, transfer };
  } catch (error) {
    return { reply: { failure: `exam data: ${String(error)}` }, transfer: [] };
  }
}
