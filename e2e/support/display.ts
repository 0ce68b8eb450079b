// A display of Xvfb's own for a test's real windows, ended with the test.
import { execFileSync, spawn } from 'node:child_process';

export interface Display {
  /** The display's name, for DISPLAY. */
  name: string;
  /** Takes a picture of the whole display into ZARVEL_SHOTS, where that is set, as `file`. */
  screenshot: (file: string) => void;
  end: () => void;
}

export async function startDisplay(): Promise<Display> {
  const xvfb = spawn(
    'Xvfb',
    ['-displayfd', '3', '-screen', '0', '1280x1000x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] },
  );
  const number = await new Promise<string>((ok, fail) => {
    let text = '';
    xvfb.stdio[3]!.on('data', (d: Buffer) => {
      text += d.toString();
      if (text.includes('\n')) ok(text.trim());
    });
    xvfb.once('exit', () => fail(new Error('Xvfb ended')));
  });
  const name = `:${number}`;
  const screenshot = (file: string) => {
    const shots = process.env.ZARVEL_SHOTS;
    if (shots) execFileSync('import', ['-display', name, '-window', 'root', `${shots}/${file}`]);
  };
  return { name, screenshot, end: () => void xvfb.kill() };
}
