// The document must be UTF-8 text: anything else is refused, never replaced by U+FFFD.

const fatalDecoder = new TextDecoder('utf-8', { fatal: true });

export type Decoded = { ok: true; text: string } | { ok: false; offset: number };

/** The text of the bytes, less a leading byte-order mark; else the offset of the first bad byte. */
export function decodeUtf8(bytes: Uint8Array): Decoded {
  try {
    return { ok: true, text: fatalDecoder.decode(bytes) };
  } catch {
    return { ok: false, offset: firstBadByte(bytes) };
  }
}

// The well-formed sequences of the Unicode standard (table 3-7): no overlong forms, no encoded
// surrogates, nothing past U+10FFFF, no sequence cut short. Returns -1 for well-formed bytes.
export function firstBadByte(bytes: Uint8Array): number {
  let i = 0;
  while (i < bytes.length) {
    const lead = bytes[i];
    if (lead < 0x80) {
      i += 1;
      continue;
    }
    let trail: number;
    let low = 0x80;
    let high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) trail = 1;
    else if (lead === 0xe0) [trail, low] = [2, 0xa0];
    else if (lead === 0xed) [trail, high] = [2, 0x9f];
    else if (lead >= 0xe1 && lead <= 0xef) trail = 2;
    else if (lead === 0xf0) [trail, low] = [3, 0x90];
    else if (lead >= 0xf1 && lead <= 0xf3) trail = 3;
    else if (lead === 0xf4) [trail, high] = [3, 0x8f];
    else return i;
    if (i + trail >= bytes.length) return i;
    if (bytes[i + 1] < low || bytes[i + 1] > high) return i;
    for (let k = 2; k <= trail; k++) if ((bytes[i + k] & 0xc0) !== 0x80) return i;
    i += trail + 1;
  }
  return -1;
}
