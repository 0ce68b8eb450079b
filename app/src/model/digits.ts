const PERSIAN_ZERO = 0x06f0;

/** Text of a value with Persian digits; a missing value is a dash. */
export function toPersianDigits(value: number | string | null | undefined): string {
  if (value == null) {
    return '\u2014';
  }
  return String(value).replace(/[0-9]/g, (d) =>
    String.fromCharCode(PERSIAN_ZERO + d.charCodeAt(0) - 0x30),
  );
}

/** Persian (U+06F0..9) and Arabic-Indic (U+0660..9) digits to ASCII, so typed numbers parse. */
export function toLatinDigits(text: string): string {
  // Both digit blocks start on a multiple of 16, so the low nibble is the digit's value.
  return text.replace(/[\u06f0-\u06f9\u0660-\u0669]/g, (d) =>
    String.fromCharCode(0x30 + (d.charCodeAt(0) % 16)),
  );
}
