import { loadExamData, timing } from './ui/boot/loadExamData';

// The shell asks for the exam data beside the saved progress and holds the reply.
declare global {
  function examDataReply(): Promise<Response>;
}

// The script the shell starts once the saved progress has arrived. It decodes the exam data
// first, while the page's main script, which the shell has had fetched and compiled, may still be
// compiling. The decode stays on this thread: it runs while this thread would otherwise wait for
// that compile, so a worker would take nothing off the time to the first frame.
const examData = loadExamData(() => examDataReply());
// A failed load is the page's to handle once it runs; until then it is no unhandled rejection.
examData.catch(() => {});
// A file of the build, beside this one; imported by address so that the build leaves it apart.
const mainScript = './main.js';
void (import(/* @vite-ignore */ mainScript) as Promise<typeof import('./main')>)
  .then((main) => {
    performance.mark(timing.mainReady);
    return main.startApp(examData);
  })
  .then((started) => {
    if (started) performance.mark(timing.drawn);
  });
