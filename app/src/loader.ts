import { loadExamData } from './ui/boot/loadExamData';

// The script the shell starts once the saved progress has arrived. It asks for the exam data
// first, so that the transfer overlaps the evaluation of the page's main script, which the shell
// has had fetched and compiled during its own wait.
const examData = loadExamData();
// A failed load is the page's to handle once it runs; until then it is no unhandled rejection.
examData.catch(() => {});
// A file of the build, beside this one; imported by address so that the build leaves it apart.
const mainScript = './main.js';
void (import(/* @vite-ignore */ mainScript) as Promise<typeof import('./main')>).then((main) =>
  main.startApp(examData),
);
