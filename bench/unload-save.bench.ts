// The last change at a reload and at a close, on a store whose every fsync takes 40 ms: three
// changes about 15 ms apart, then at once a reload (does the reloaded page start on the last
// change?) or a close of the window (does the file hold it?). Counts the rounds that kept the
// last change, for each launcher given, side by side in one run. Then the same with Firefox
// quitting as its last window closes (Debian's firefox-esr). Needs `make build` first.
//
//   npx tsx bench/unload-save.bench.ts [linux|linux=PROGRAM]...
//
// Default: linux, the build of this tree. `linux=PROGRAM` runs another build (an older one, say)
// beside it. ZARVEL_ROUNDS rounds of each in Chromium (default 30), ZARVEL_FIREFOX_ROUNDS rounds
// of Firefox quitting (default 10; each starts a Firefox of its own).
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { startBrowser } from '../e2e/support/browser';
import { startLauncher } from '../e2e/support/launcher';
import { firefoxQuitAfterQuickChanges, threeQuickChanges } from '../e2e/support/quickChanges';
import { openShell, progressFile } from '../e2e/support/shell';
import { storeEnv } from '../e2e/support/store';

const rounds = Number(process.env.ZARVEL_ROUNDS ?? 30);
const firefoxRounds = Number(process.env.ZARVEL_FIREFOX_ROUNDS ?? 10);
const sides = process.argv.slice(2).length > 0 ? process.argv.slice(2) : ['linux'];
const app = `window.progressAtStart = readProgress();
requestAnimationFrame(() => dispatchEvent(new Event('zarvel-first-frame')));`;
// How long a closed window's requests are given to land before the file is read.
const landingMs = 1500;
// How long a missed one is given more, to tell a late save from a lost one.
const lateMs = 5000;

declare global {
  interface Window {
    progressAtStart?: string;
  }
}

const browser = await startBrowser();
for (const side of sides) {
  const program = side.startsWith('linux=') ? resolve(side.slice('linux='.length)) : undefined;
  const launcher = await startLauncher({ program, env: storeEnv({ fsyncDelayMs: 40 }) });
  let reloadKept = 0;
  let closeKept = 0;
  for (let round = 1; round <= rounds; round++) {
    for (const ending of ['reload', 'close'] as const) {
      const opened = await openShell(browser, launcher.address, app);
      const last = await opened.page.evaluate(threeQuickChanges, { round, ending });
      if (ending === 'reload') {
        await opened.page.reload();
        await opened.page.locator('#start').waitFor({ state: 'detached' });
        const started = await opened.page.evaluate(() => window.progressAtStart);
        if (started === last) reloadKept++;
        else console.log(`  round ${round}: the reloaded page started on ${started}`);
      } else {
        await opened.page.close();
        await new Promise((ok) => setTimeout(ok, landingMs));
        const stored = () => readFileSync(progressFile(launcher), 'utf8');
        if (stored() === last) closeKept++;
        else {
          const early = stored();
          await new Promise((ok) => setTimeout(ok, lateMs));
          console.log(
            `  round ${round}: the file holds ${early} after the close, ${stored()} later`,
          );
        }
      }
      await opened.context.close();
    }
  }
  let quitKept = 0;
  let killed = 0;
  for (let round = 1; round <= firefoxRounds; round++) {
    const { last, quitOnItsOwn } = await firefoxQuitAfterQuickChanges(launcher.address, app, {
      round,
      ending: 'quit',
    });
    await new Promise((ok) => setTimeout(ok, landingMs));
    const stored = readFileSync(progressFile(launcher), 'utf8');
    if (!quitOnItsOwn) killed++;
    else if (stored === last) quitKept++;
    else console.log(`  Firefox round ${round}: the file holds ${stored} after the quit`);
  }
  await launcher.stop();
  console.log(
    `${side}: the last change kept at a reload in ${reloadKept}/${rounds} rounds, at a close in ${closeKept}/${rounds}, at a Firefox quit in ${quitKept}/${firefoxRounds - killed}${killed > 0 ? ` (${killed} killed by the driver mid-quit)` : ''}`,
  );
}
await browser.close();
