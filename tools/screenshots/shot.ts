// One picture of the window, as it stands once nothing moves, no control focused and every font
// drawn, reduced to a palette by pngquant.
import { spawnSync } from 'node:child_process';
import { statSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { settled } from '../../e2e/support/tour';

/** Writes the picture to the folder; returns the file's path and its size before and after. */
export async function takeShot(
  page: Page,
  folder: string,
  name: string,
): Promise<[string, number, number]> {
  await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
  await page.mouse.move(0, 0);
  await settled(page);
  await page.evaluate(() => document.fonts.ready);
  const file = join(folder, `${name}.png`);
  await page.screenshot({ path: file });
  const taken = statSync(file).size;
  const reduced = spawnSync(
    'pngquant',
    ['--quality=70-95', '--speed=1', '--strip', '--force', '--output', file, file],
    { encoding: 'utf8' },
  );
  if (reduced.status !== 0) throw new Error(`pngquant ${file}: ${reduced.stderr}`);
  return [file, taken, statSync(file).size];
}

export const kib = (bytes: number) => `${(bytes / 1024).toFixed(0)} KiB`;
