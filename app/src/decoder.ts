import type { DecodeRequest } from './ui/boot/decoderMessages';
import { decodeExamData } from './ui/boot/decodeExamData';

// The worker the shell starts at once: it decodes the exam data document off the page's thread,
// while that thread compiles and runs the page's scripts.
addEventListener('message', (event: MessageEvent<DecodeRequest>) => {
  void decodeExamData(event.data).then(({ reply, transfer }) => postMessage(reply, { transfer }));
});
