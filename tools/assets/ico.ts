import { decodePng } from './png.ts';

// Windows icon file: 32-bit DIB entries with an AND mask below 256 pixels, a PNG entry at
// 256, the form that windres and every Windows version accept.
export function assembleIco(pngs: Buffer[]): Buffer {
  const images = pngs.map((png) => {
    const { width, height } = decodePng(png);
    if (width !== height || width > 256) throw new Error(`icon image ${width}×${height}`);
    return { size: width, bytes: width === 256 ? png : dib(png) };
  });
  const header = Buffer.alloc(6 + 16 * images.length);
  header.writeUInt16LE(0, 0);
  header.writeUInt16LE(1, 2);
  header.writeUInt16LE(images.length, 4);
  let offset = header.length;
  images.forEach(({ size, bytes }, i) => {
    const at = 6 + 16 * i;
    header[at] = size % 256; // 0 stands for 256
    header[at + 1] = size % 256;
    header.writeUInt16LE(1, at + 4); // planes
    header.writeUInt16LE(32, at + 6); // bits per pixel
    header.writeUInt32LE(bytes.length, at + 8);
    header.writeUInt32LE(offset, at + 12);
    offset += bytes.length;
  });
  return Buffer.concat([header, ...images.map((image) => image.bytes)]);
}

function dib(png: Buffer): Buffer {
  const { width: n, pixels } = decodePng(png);
  const maskStride = Math.ceil(n / 32) * 4;
  const info = Buffer.alloc(40);
  info.writeUInt32LE(40, 0);
  info.writeInt32LE(n, 4);
  info.writeInt32LE(2 * n, 8); // colour rows and mask rows together
  info.writeUInt16LE(1, 12);
  info.writeUInt16LE(32, 14);
  info.writeUInt32LE(n * n * 4 + maskStride * n, 20);
  const colour = Buffer.alloc(n * n * 4);
  const mask = Buffer.alloc(maskStride * n);
  for (let y = 0; y < n; y++) {
    const row = n - 1 - y; // DIB rows run bottom to top
    for (let x = 0; x < n; x++) {
      const from = (y * n + x) * 4;
      const to = (row * n + x) * 4;
      colour[to] = pixels[from + 2];
      colour[to + 1] = pixels[from + 1];
      colour[to + 2] = pixels[from];
      colour[to + 3] = pixels[from + 3];
      if (pixels[from + 3] === 0) mask[row * maskStride + (x >> 3)] |= 0x80 >> (x & 7);
    }
  }
  return Buffer.concat([info, colour, mask]);
}
