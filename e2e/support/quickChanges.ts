// Three changes about 15 ms apart, as quick taps make them, for the tests and the bench of the
// last change at a reload, a close and a Firefox quit, over a store whose fsync is slow: the
// first change's write holds the others back.
import { serveFirefoxScript, startFirefox } from './firefox';

declare global {
  function readProgress(): string;
  function saveProgress(value: string): void;
}

/**
 * Runs in the page (pass it to `page.evaluate` with a tag that tells the rounds apart); resolves
 * with the last change's text.
 */
export async function threeQuickChanges(tag: unknown): Promise<string> {
  for (let n = 1; n <= 3; n++) {
    saveProgress(JSON.stringify({ tag, n }));
    if (n < 3) await new Promise((ok) => setTimeout(ok, 15));
  }
  return readProgress();
}

/** What a Firefox quit left: the last change's text, and whether Firefox quit on its own. */
export interface FirefoxQuit {
  last: string;
  /**
   * False when Firefox was killed: the driver gives a quitting Firefox 5 s, which a loaded
   * machine may not let it finish in, so such a round tells nothing of what a quit sends.
   */
  quitOnItsOwn: boolean;
}

/**
 * A Firefox of its own opens the launcher's page on the given script, makes three quick changes
 * and quits as its last window closes.
 */
export async function firefoxQuitAfterQuickChanges(
  address: string,
  app: string,
  tag: unknown,
): Promise<FirefoxQuit> {
  const firefox = await startFirefox();
  const process = firefox.process()!;
  let last: string;
  try {
    const [page] = await firefox.pages();
    await serveFirefoxScript(page!, address, 'app.js', app);
    await page!.goto(address);
    await page!.waitForSelector('#start', { hidden: true, timeout: 60_000 });
    last = await page!.evaluate(threeQuickChanges, tag);
    await page!.close();
  } finally {
    await firefox.close();
  }
  return { last, quitOnItsOwn: process.signalCode === null };
}
