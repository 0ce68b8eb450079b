// The Windows program under Wine: a second start beside a running one against a first start, in
// one run, from the start of the process to the first frame of the page in its window. The fake
// browser (a Windows program of ours at the Edge path) records its arguments as it starts; the
// time of that record is the browser's start, and the page is then opened at once in Linux
// Chromium on the address it was given. Needs `make windows` first. With ZARVEL_BASE_WINDOWS_EXE
// naming an earlier build, the two take turns and are compared.
//
//   npx tsx bench/second-start-wine.bench.ts
import { rmSync } from 'node:fs';
import { startBrowser } from '../e2e/support/browser';
import {
  appAddress,
  browserRecord,
  copyPrefix,
  endPrefix,
  forgetBrowserRecord,
  localAppData,
  makeBase,
  onDriveC,
  startWindowsLauncher,
  windowsLauncher,
  type WinePrefix,
} from '../e2e/windows/wine';
import { runSecondStarts, timedStart, type Handover } from './secondStartRounds';

const rounds = Number(process.env.ZARVEL_STARTS ?? 8);

/** Waits for the fake browser's start; its record is removed for the next start's. */
async function browserStarted(p: WinePrefix): Promise<Handover> {
  const record = await browserRecord(p, 2);
  forgetBrowserRecord(p);
  return { address: appAddress(record), at: record.written };
}

const base = await makeBase();
const p = await copyPrefix(base);
const browser = await startBrowser();
try {
  const build = (name: string, exe: string) => ({
    name,
    start: () =>
      timedStart(
        browser,
        () => startWindowsLauncher(p, exe),
        () => browserStarted(p),
      ),
  });
  const base = process.env.ZARVEL_BASE_WINDOWS_EXE;
  await runSecondStarts({
    rounds,
    program: 'program',
    label: 'Wine, ',
    builds: [build('current', windowsLauncher), ...(base ? [build('base', base)] : [])],
    forgetAddress: () =>
      rmSync(onDriveC(p, `${localAppData}\\ZarvelRotbeh\\launcher-address.txt`), { force: true }),
  });
} finally {
  await browser.close();
  await endPrefix(p);
  rmSync(base, { recursive: true, force: true });
}
