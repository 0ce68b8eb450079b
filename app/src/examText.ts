import { readExamText } from './ui/boot/readExamText';

// The shell asks for the exam data beside the saved progress and holds the reply.
declare global {
  function examDataReply(): Promise<Response>;
}

// The script the shell runs at once, while the boot still waits for the progress: the data's text
// is decoded as soon as the reply is in, and then the page's main script, which only defines the
// page, is run. The loader takes the text from here and has the main script draw the page.
export const examText = readExamText(() => examDataReply());
// A failed read is the page's to handle once it runs; until then it is no unhandled rejection.
examText.catch(() => {});
// The main script is run next, so that its long run does not come between the reply and its
// decode. A file of the build, beside this one; imported by address so that the build leaves it
// apart.
const mainScript = './main.js';
void examText.finally(() => import(/* @vite-ignore */ mainScript)).catch(() => {});
