import { decodeExamData, timing } from './ui/boot/decodeExamData';

// The script the shell starts once the saved progress has arrived. The script that reads the exam
// data's text and then runs the page's main script has been running since the shell began, so
// that both are usually in by now; the loader decodes the document and has the main script draw
// the page. The decode stays on this thread: a worker's parse would have the whole document copied
// back to it, which costs about as much.
// Files of the build, beside this one; imported by address so that the build leaves them apart.
const textScript = './examText.js';
const mainScript = './main.js';
const examData = decodeExamData(
  (import(/* @vite-ignore */ textScript) as Promise<typeof import('./examText')>).then(
    (module) => module.examText,
  ),
);
// A failed load is the page's to handle once it runs; until then it is no unhandled rejection.
examData.catch(() => {});
void (import(/* @vite-ignore */ mainScript) as Promise<typeof import('./main')>)
  .then((main) => {
    performance.mark(timing.mainReady);
    return main.startApp(examData);
  })
  .then((started) => {
    if (started) performance.mark(timing.drawn);
  });
