import { loadExamData, timing } from './ui/boot/loadExamData';

// The shell asks for the exam data beside the saved progress and holds the reply.
declare global {
  function examDataReply(): Promise<Response>;
}

// The script the shell starts once the saved progress has arrived. The shell runs the page's main
// script as soon as it is in, so that it has usually run by now; the loader decodes the exam data
// and has the main script draw the page. The decode stays on this thread: a worker's parse would
// have the whole document copied back to it, which costs about as much.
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
