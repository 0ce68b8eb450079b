import type { DecoderReply } from './ui/boot/decoderMessages';
import { receiveExamData } from './ui/boot/receiveExamData';

// The shell has the exam data read beside the saved progress and decoded by a worker; this is
// the worker's reply, or a rejection when the read got no reply or the worker failed.
declare global {
  function examDataReply(): Promise<DecoderReply>;
}

// The script the shell starts once the saved progress has arrived. It takes the exam data
// first, while the page's main script, which the shell has had fetched and compiled, may still be
// compiling.
const examData = receiveExamData(examDataReply());
// A failed load is the page's to handle once it runs; until then it is no unhandled rejection.
examData.catch(() => {});
// A file of the build, beside this one; imported by address so that the build leaves it apart.
const mainScript = './main.js';
void (import(/* @vite-ignore */ mainScript) as Promise<typeof import('./main')>).then((main) =>
  main.startApp(examData),
);
