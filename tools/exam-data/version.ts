import { createHash } from 'node:crypto';

// The bank as the document's `version` rule writes it: ", " between array elements, ": " in
// objects, and every non-ASCII UTF-16 unit as a lower-case \uXXXX escape. This is close to
// Python's json.dumps but not the same: json.dumps also escapes U+007F, which is ASCII and stays
// as it is here. The rule of the document is what counts.
export function asciiJson(value: unknown): string {
  if (Array.isArray(value)) return `[${value.map(asciiJson).join(', ')}]`;
  if (value !== null && typeof value === 'object') {
    const members = Object.entries(value).map(([k, v]) => `${asciiJson(k)}: ${asciiJson(v)}`);
    return `{${members.join(', ')}}`;
  }
  const text = JSON.stringify(value);
  if (text === undefined) throw new Error(`cannot write ${String(value)} as JSON`);
  return text.replace(
    /[^\x00-\x7f]/g,
    (unit) => `\\u${unit.charCodeAt(0).toString(16).padStart(4, '0')}`,
  );
}

export function bankVersion(bank: unknown): string {
  return createHash('sha256').update(asciiJson(bank), 'ascii').digest('hex');
}
