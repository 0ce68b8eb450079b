import { readFileSync } from 'node:fs';
import { startBrowser } from '/work/wt-shell/e2e/support/browser';
import { startLauncher } from '/work/wt-shell/e2e/support/launcher';
import { openShell, progressFile } from '/work/wt-shell/e2e/support/shell';
import { storeEnv } from '/work/wt-shell/e2e/support/store';
const app = `window.progressAtStart = readProgress();
requestAnimationFrame(() => dispatchEvent(new Event('zarvel-first-frame')));`;
const browser = await startBrowser();
const launcher = await startLauncher({ env: storeEnv({ fsyncDelayMs: 40 }) });
for (let round = 1; round <= 120; round++) {
  const opened = await openShell(browser, launcher.address, app);
  const log: string[] = [];
  opened.page.on('request', (r) => { if (r.method() === 'POST') log.push(`req ${r.url().split('/').pop()} ${r.postData() ?? ''}`); });
  opened.page.on('requestfinished', async (r) => { if (r.method() === 'POST') log.push(`fin ${(await r.response())?.status()} ${r.postData() ?? ''}`); });
  opened.page.on('requestfailed', (r) => { if (r.method() === 'POST') log.push(`failed ${r.failure()?.errorText} ${r.postData() ?? ''}`); });
  const last = await opened.page.evaluate(async (round) => {
    for (let n = 1; n <= 3; n++) {
      saveProgress(JSON.stringify({ round, n }));
      if (n < 3) await new Promise((ok) => setTimeout(ok, 15));
    }
    return readProgress();
  }, round);
  await opened.page.close();
  await new Promise((ok) => setTimeout(ok, 1500));
  const a = readFileSync(progressFile(launcher), 'utf8');
  if (a !== last) {
    await new Promise((ok) => setTimeout(ok, 3000));
    console.log('LOST', round, a, readFileSync(progressFile(launcher), 'utf8'), log);
  }
  await opened.context.close();
}
console.log('done');
await launcher.stop();
await browser.close();
