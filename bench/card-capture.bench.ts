// The report card saved as an image: from the press of the save button to the page shell's
// download call with the PNG, and to the browser's download, in headless Chromium against the
// real launcher. Needs `make build` first.
//
//   npx tsx bench/card-capture.bench.ts
//
// The shell's downloadCard is wrapped so that the page itself reports when the capture handed
// over its PNG; the first press (logo and font not yet in the browser's cache) is given apart.
import { openApp } from '../e2e/support/app';
import { startBrowser } from '../e2e/support/browser';
import { report } from '../app/src/texts';
import { gradeToReport, storedProfile } from './reportPage';
import { median, ms as msWith } from './stats';

const captures = Number(process.env.ZARVEL_CAPTURES ?? 20);
const ms = (value: number) => msWith(value, 0);
const goalMs = 500;

const browser = await startBrowser();
const app = await openApp(browser, {
  progress: storedProfile,
});
try {
  const { page } = app;
  await gradeToReport(page, 1);
  await page.evaluate(() => {
    const original = window.downloadCard;
    const calls: { at: number; length: number }[] = [];
    (window as unknown as { downloadCalls: typeof calls }).downloadCalls = calls;
    window.downloadCard = (base64: string) => {
      calls.push({ at: performance.now(), length: base64.length });
      original(base64);
    };
  });
  const save = page.getByRole('button', { name: report.saveImage });

  const inPage: number[] = [];
  const toDownload: number[] = [];
  let bytes = 0;
  for (let i = 0; i < captures + 1; i++) {
    const downloading = page.waitForEvent('download');
    const started = Date.now();
    const pressedAt = await save.evaluate((button: HTMLElement) => {
      const at = performance.now();
      button.click();
      return at;
    });
    const handed = await page.waitForFunction(
      (n) =>
        (window as unknown as { downloadCalls: { at: number; length: number }[] }).downloadCalls[n],
      i,
    );
    const call = (await handed.jsonValue()) as { at: number; length: number };
    await downloading;
    toDownload.push(Date.now() - started);
    inPage.push(call.at - pressedAt);
    bytes = (call.length * 3) / 4;
  }
  const [first, ...rest] = inPage;
  console.log(
    `card PNG of about ${(bytes / 1024).toFixed(0)} KiB, ${captures} captures after a first`,
  );
  console.log(`first press to the download call: ${ms(first!)}`);
  const typical = median(rest);
  console.log(
    `press to the download call: median ${ms(typical)}, range ${ms(Math.min(...rest))} to ` +
      `${ms(Math.max(...rest))} (goal <= ${goalMs} ms: ${typical <= goalMs ? 'goal met' : 'GOAL MISSED'})`,
  );
  console.log(
    `press to the browser's download event, seen by the driver: median ${ms(median(toDownload.slice(1)))}`,
  );
} finally {
  await app.close();
  await browser.close();
}
