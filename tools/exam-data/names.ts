// How a name of the document reads on screen, so that names a candidate cannot tell apart, and
// names a candidate cannot see or type, are caught before they reach the page.

// Marks that steer the direction of text and show nothing themselves.
const BIDI_MARK = '\u200e\u200f\u061c\u202a-\u202e\u2066-\u2069';
const ZWNJ = '\u200c';
// JavaScript's \s adds U+FEFF to Unicode's white space; both read as nothing or as a blank.
const SPACE = String.raw`\s\p{White_Space}`;

const invisible = new RegExp(`[${ZWNJ}${BIDI_MARK}]`, 'gu');
const spaces = new RegExp(`[${SPACE}]+`, 'gu');
const looseEnd = new RegExp(`^[${SPACE}${ZWNJ}${BIDI_MARK}]|[${SPACE}${ZWNJ}${BIDI_MARK}]$`, 'u');
// Shown escaped in messages, so that the author sees what tells two names apart: format and
// control characters, combining marks and every white space but the blank.
const unseen = /[\p{Cf}\p{Cc}\p{M}]|[^ \P{White_Space}]/gu;

/**
 * The name as a reader sees it: composed (NFC), the Arabic yeh and kaf as their Persian forms,
 * without zero-width non-joiners and direction marks, every run of white space as one blank and
 * none at the ends. Two names with the same reading look alike to a candidate.
 */
export function nameReading(name: string): string {
  return name
    .normalize('NFC')
    .replaceAll('ي', 'ی')
    .replaceAll('ك', 'ک')
    .replace(invisible, '')
    .replace(spaces, ' ')
    .trim()
    .normalize('NFC');
}

/** White space, a non-joiner or a direction mark at either end: nothing a candidate types. */
export function hasLooseEnds(name: string): boolean {
  return looseEnd.test(name);
}

/** The name in quotes for a message; what does not show by itself (marks, odd spaces) escaped. */
export function quotedName(name: string): string {
  const escaped = name.replace(
    unseen,
    (c) => `\\u${c.codePointAt(0)!.toString(16).padStart(4, '0')}`,
  );
  return `"${escaped}"`;
}
