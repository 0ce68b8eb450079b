// The Windows program under Wine: the browser it starts, the requests it serves to a client on
// the Linux side, the progress file it keeps and the copy it leaves on the desktop.
import { describe, expect, it } from 'vitest';
import { request } from 'node:http';
import { copyFileSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  appAddress,
  browserRecord,
  chrome64,
  copyPrefix,
  endPrefix,
  localAppData,
  onDriveC,
  startWindowsLauncher,
  windowsLauncher,
  type WinePrefix,
} from './wine';
import { wineBase } from './wineBase';

const copyName = 'رتبه یاب زارول ۱.۲ (x86).exe';

interface Reply {
  status: number;
  headers: Record<string, string | string[] | undefined>;
  body: Buffer;
}

function send(
  url: string,
  options: { method?: string; headers?: Record<string, string>; body?: string } = {},
): Promise<Reply> {
  return new Promise((ok, fail) => {
    const req = request(
      url,
      { method: options.method ?? 'GET', headers: options.headers },
      (res) => {
        const chunks: Buffer[] = [];
        res.on('data', (c: Buffer) => chunks.push(c));
        res.on('end', () =>
          ok({ status: res.statusCode!, headers: res.headers, body: Buffer.concat(chunks) }),
        );
        res.on('error', fail);
      },
    );
    req.on('error', fail);
    req.end(options.body);
  });
}

const base = wineBase();

describe('the Windows program under Wine', () => {
  it('opens Edge in an app window, serves the page and keeps the progress file', async () => {
    const p = await copyPrefix(base());
    try {
      startWindowsLauncher(p);
      const browser = await browserRecord(p);
      // Standard handles on the null device (a character device to the program).
      expect(browser.handles).toEqual(['char', 'char', 'char']);
      expect(browser.args).toHaveLength(2);
      expect(browser.args[1]).toBe('--window-size=980,850');
      const address = appAddress(browser);
      expect(address).toMatch(/^http:\/\/127\.0\.0\.1:\d+\/[0-9a-f]{48}\/$/);
      const origin = new URL(address).origin;

      const start = await send(address);
      expect(start.status).toBe(200);
      expect(start.headers['content-type']).toBe('text/html; charset=utf-8');
      expect(start.headers['cache-control']).toBe('no-store');
      expect(start.body.toString()).toContain('<html');

      const data = await send(address + 'assets/assets/data.gz');
      expect(data.status).toBe(200);
      expect(data.headers['content-encoding']).toBe('gzip');
      expect(data.headers['content-length']).toBeUndefined();

      const missing = await send(address + 'no-such-file');
      expect([missing.status, missing.body.toString()]).toEqual([404, '404 page not found\n']);
      const otherHost = await send(address, { headers: { Host: 'localhost' } });
      expect(otherHost.status).toBe(404);
      expect((await send(address + 'ping')).status).toBe(204);

      expect((await send(address + 'progress')).body.toString()).toBe('{}');
      const progressFile = onDriveC(p, `${localAppData}\\ZarvelRotbeh\\progress.json`);
      const post = (body: string) =>
        send(address + 'progress', {
          method: 'POST',
          headers: { Origin: origin, 'Content-Type': 'application/json' },
          body,
        });
      const first = '{"introSeen":true,"province":"تهران","answers":"1234","index":3}';
      expect((await post(first)).status).toBe(204);
      expect(readFileSync(progressFile, 'utf8')).toBe(first);
      const second = '{"introSeen":true}';
      expect((await post(second)).status).toBe(204);
      expect(readFileSync(progressFile, 'utf8')).toBe(second);
      // No temporary file is left; the lock and the address keep to one launcher per file.
      expect(readdirSync(join(progressFile, '..')).sort()).toEqual([
        'launcher-address.txt',
        'launcher.lock',
        'progress.json',
      ]);
      expect((await send(address + 'progress')).body.toString()).toBe(second);

      // The desktop copy under its Persian name, byte for byte the program itself.
      expect(readdirSync(p.desktop)).toEqual([copyName]);
      expect(readFileSync(join(p.desktop, copyName)).equals(readFileSync(windowsLauncher))).toBe(
        true,
      );
    } finally {
      await endPrefix(p);
    }
  });

  const cases: {
    name: string;
    prepare: (p: WinePrefix) => string | undefined;
    desktop: string[];
    browser?: string;
  }[] = [
    {
      // Wine gives a 32-bit process ProgramFiles as the x86 folder, as 64-bit Windows does.
      name: 'finds a 64-bit Chrome in the 64-bit program folder',
      prepare: () => undefined,
      desktop: [],
      browser: chrome64,
    },
    {
      name: 'keeps a copy already on the desktop, even an older one',
      prepare: (p) => {
        writeFileSync(join(p.desktop, copyName), 'older version');
        return undefined;
      },
      desktop: [copyName],
    },
    {
      name: 'makes no copy when started from the desktop under another name',
      prepare: (p) => {
        copyFileSync(windowsLauncher, join(p.desktop, 'Zarvel.exe'));
        return 'C:\\users\\' + p.desktop.split('/').at(-2) + '\\DESKTOP\\Zarvel.exe';
      },
      desktop: ['Zarvel.exe'],
    },
    {
      name: 'still opens the browser when the copy cannot be made',
      prepare: (p) => {
        // A file where the desktop folder should be: the copy fails with a path error.
        rmSync(p.desktop, { recursive: true });
        writeFileSync(p.desktop, '');
        return undefined;
      },
      desktop: [],
    },
  ];

  // The cases run at once, each in a Wine prefix of its own: on two cores the last may wait
  // minutes for the others.
  it.concurrent.each(cases)(
    '$name',
    async ({ prepare, desktop, browser }) => {
      const p = await copyPrefix(base(), browser);
      try {
        const exe = prepare(p);
        startWindowsLauncher(p, exe);
        const browser = await browserRecord(p);
        expect(browser.args[0]).toMatch(/^--app=http:\/\/127\.0\.0\.1:/);
        if (desktop.length > 0) expect(readdirSync(p.desktop).sort()).toEqual(desktop);
        if (desktop[0] === copyName)
          expect(readFileSync(join(p.desktop, copyName), 'utf8')).toBe('older version');
      } finally {
        await endPrefix(p);
      }
    },
    300_000,
  );
});
