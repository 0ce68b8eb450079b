// The page shell's script, built into the shell document: it registers the page face, asks for
// the progress and the exam data at once, gives the page its host bridge, and starts the page once
// the progress is in.
import { firstFrameEvent } from '../hostProtocol';
import type { HostBridge } from '../state/hostBridge';
import { afterPaint } from './afterPaint';
import { launcherRequests, newPageId } from './launcherRequests';
import { showSaveBanner } from './saveBanner';
import { Shell } from './shell';

/** What the shell gives the page, as globals of its window. */
export interface ShellGlobals extends HostBridge {
  /** The reply to the shell's read of the exam data, its body already in; the loader takes it. */
  examDataReply(): Promise<Response>;
}

// The page face, loaded and decoded while the boot waits for the progress and the page, so that
// the page's first frame already has it. "block": Persian text never reflows from a fallback face.
const face = new FontFace('Vazir', 'url(assets/assets/Vazirmatn.ttf)', {
  weight: '100 900',
  display: 'block',
});
document.fonts.add(face);
face.load().catch(() => {});

const shell = new Shell({
  launcher: launcherRequests(
    fetch,
    newPageId((bytes) => crypto.getRandomValues(bytes)),
    (path, body) => navigator.sendBeacon(path, body),
  ),
  afterPaint: (run) => afterPaint(window, run),
  showSaveFailure: () => showSaveBanner(document, window.ResizeObserver),
  startPage: () => {
    const app = document.createElement('script');
    app.type = 'module';
    app.src = 'app.js';
    document.body.append(app);
  },
});

void shell.start();

// The exam data, the page's largest read, is asked for beside the progress rather than after
// it. The browser keeps the body as a blob, so none of it waits for this thread; the page's
// loader takes the reply and decodes it.
const examData = fetch('assets/assets/data.gz').then(
  async (reply) => new Response(await reply.blob(), reply),
);
// A failed read is the page's to handle once it takes the reply.
examData.catch(() => {});

const globals: ShellGlobals = {
  readProgress: shell.readProgress,
  saveProgress: shell.saveProgress,
  onSuperseded: shell.onSuperseded,
  continueHere: shell.continueHere,
  openLink: (address) => {
    if (typeof address === 'string' && address.startsWith('https://')) {
      open(address, '_blank', 'noopener,noreferrer');
    }
  },
  downloadCard: (base64) => {
    const link = document.createElement('a');
    link.download = `Zarvel-${Date.now()}.png`;
    link.href = `data:image/png;base64,${base64}`;
    link.click();
  },
  examDataReply: () => examData,
};
Object.assign(window, globals);

// On the window, which the event reaches after the document's own listeners: the page saves as it
// is hidden, and that save goes out with the others.
addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') shell.leaving();
  else shell.shown();
});
addEventListener('pagehide', () => shell.leaving());
addEventListener('pageshow', (event) => {
  if (event.persisted) shell.shown();
});
addEventListener(firstFrameEvent, () => document.getElementById('start')?.remove());
