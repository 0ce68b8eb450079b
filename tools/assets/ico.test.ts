import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { assembleIco } from './ico.ts';
import { decodePng, encodePng } from './png.ts';

function image(size: number, paint: (x: number, y: number) => number[]) {
  const pixels = Buffer.alloc(size * size * 4);
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) pixels.set(paint(x, y), (y * size + x) * 4);
  }
  return encodePng({ width: size, height: size, pixels });
}

function entries(ico: Buffer) {
  return Array.from({ length: ico.readUInt16LE(4) }, (_, i) => {
    const at = 6 + 16 * i;
    return {
      width: ico[at],
      bits: ico.readUInt16LE(at + 6),
      bytes: ico.subarray(
        ico.readUInt32LE(at + 12),
        ico.readUInt32LE(at + 12) + ico.readUInt32LE(at + 8),
      ),
    };
  });
}

describe('assembleIco', () => {
  it('writes bottom-up BGRA with an AND mask below 256 and the PNG itself at 256', () => {
    // Top-left pixel red and opaque, everything else transparent.
    const small = image(16, (x, y) => (x === 0 && y === 0 ? [255, 0, 0, 255] : [0, 0, 0, 0]));
    const large = image(256, () => [1, 2, 3, 255]);
    const [dib, png] = entries(assembleIco([small, large]));

    expect([dib.width, dib.bits, png.width, png.bits]).toEqual([16, 32, 0, 32]);
    expect(png.bytes.equals(large)).toBe(true);
    expect([dib.bytes.readUInt32LE(0), dib.bytes.readInt32LE(4), dib.bytes.readInt32LE(8)]).toEqual(
      [40, 16, 32],
    );
    expect(dib.bytes.length).toBe(40 + 16 * 16 * 4 + 16 * 4);
    const topLeft = 40 + 15 * 16 * 4; // the top row is stored last
    expect([...dib.bytes.subarray(topLeft, topLeft + 4)]).toEqual([0, 0, 255, 255]);
    const mask = 40 + 16 * 16 * 4;
    expect(dib.bytes[mask + 15 * 4]).toBe(0x7f); // top row: only the first pixel is drawn
    expect(dib.bytes[mask]).toBe(0xff);
  });

  it('refuses a non-square image', () => {
    const pixels = Buffer.alloc(2 * 1 * 4);
    expect(() => assembleIco([encodePng({ width: 2, height: 1, pixels })])).toThrow();
  });
});

describe('the committed assets', () => {
  const web = join(import.meta.dirname, '../../web');

  it('favicon.ico holds the ten sizes in 32-bit colour', () => {
    const list = entries(readFileSync(join(web, 'favicon.ico')));
    expect(list.map((e) => e.width || 256)).toEqual([16, 20, 24, 32, 40, 48, 64, 96, 128, 256]);
    expect(list.every((e) => e.bits === 32)).toBe(true);
  });

  it('logo.png is 3613 × 1720 RGBA with a transparent background', () => {
    const logo = decodePng(readFileSync(join(web, 'assets/assets/logo.png')));
    expect([logo.width, logo.height]).toEqual([3613, 1720]);
    expect(logo.pixels[3]).toBe(0);
  });
});
