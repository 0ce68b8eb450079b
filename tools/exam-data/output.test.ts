import { createHash } from 'node:crypto';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gunzipSync, inflateRawSync } from 'node:zlib';
import { describe, expect, it } from 'vitest';
import { compileBytes, compileDocument } from './output.ts';
import { fixtureDocument } from './testing/testFixture.ts';
import { bankVersion } from './version.ts';

describe('bankVersion', () => {
  const sha256 = (text: string) => createHash('sha256').update(text, 'ascii').digest('hex');
  const row = (text: string, key: unknown) => [text, 'a', 'b', 'c', 'd', key];

  // The document's rule: every non-ASCII character escaped, ", " between elements.
  it.each([
    [
      'Persian text and a zero-width non-joiner',
      'سلام\u200c',
      String.raw`"\u0633\u0644\u0627\u0645\u200c"`,
    ],
    ['quotes and backslashes', 'a"b\\c', String.raw`"a\"b\\c"`],
    ['control characters', 'e\nf\tg\u0001', String.raw`"e\nf\tg\u0001"`],
    ['a character outside the BMP as two escapes', '😀 é', String.raw`"\ud83d\ude00 \u00e9"`],
    // Python's json.dumps would write "\u007f" here; U+007F is ASCII, so the rule keeps it.
    ['U+007F, written as it is', 'x\u007f', '"x\u007f"'],
  ])('writes %s', (_, text, written) => {
    const expected = `[[${written}, "a", "b", "c", "d", [1, 2]], ["x", "a", "b", "c", "d", 3]]`;
    expect(bankVersion([row(text, [1, 2]), row('x', 3)])).toBe(sha256(expected));
  });

  it("differs from Python's json.dumps at U+007F, which json.dumps escapes", () => {
    const python = String.raw`[["\u007f", "a", "b", "c", "d", 1]]`;
    expect(bankVersion([row('\u007f', 1)])).not.toBe(sha256(python));
  });

  it('changes with a key', () => {
    const doc = fixtureDocument();
    const before = bankVersion(doc.bank);
    doc.bank[134][5] = [2];
    expect(bankVersion(doc.bank)).not.toBe(before);
  });
});

function compiled(doc: unknown) {
  const result = compileDocument(doc);
  if (!result.ok) throw new Error(result.problems.join('\n'));
  return result;
}

describe('compileDocument', () => {
  it('writes the top level in the shipped order with the computed version', () => {
    const doc = fixtureDocument();
    const shuffled = Object.fromEntries(Object.entries(doc).reverse());
    const json = compiled(shuffled).json;
    const out = JSON.parse(json);
    expect(Object.keys(out)).toEqual([
      'demo',
      'links',
      'years',
      'bank',
      'provinces',
      'quotas',
      'subjects',
      'counts',
      'weights',
      'version',
      'practice',
      'explanations',
      'forecast',
    ]);
    expect(out.version).toBe(bankVersion(doc.bank));
    expect(out.version).toMatch(/^[0-9a-f]{64}$/);
  });

  it('writes optional fields only when present and adds version when absent', () => {
    const doc = fixtureDocument();
    delete doc.practice;
    delete doc.forecast;
    delete doc.version;
    expect(Object.keys(JSON.parse(compiled(doc).json))).toEqual([
      'demo',
      'links',
      'years',
      'bank',
      'provinces',
      'quotas',
      'subjects',
      'counts',
      'weights',
      'version',
      'explanations',
    ]);
  });

  it('keeps the key order of nested objects, the order of every estimate', () => {
    const doc = fixtureDocument();
    const pools = doc.years[0]['آزاد'].pools;
    doc.years[0]['آزاد'].pools = Object.fromEntries(Object.entries(pools).reverse());
    const out = JSON.parse(compiled(doc).json);
    expect(Object.keys(out.years[0]['آزاد'].pools)).toEqual([...doc.provinces].reverse());
  });

  it('writes compact JSON with Persian text unescaped', () => {
    const { json } = compiled(fixtureDocument());
    expect(json).toContain('"سؤال 1"');
    expect(json).not.toMatch(/\\u|\n|, |": /);
  });

  it('gzips to one member with a fixed header, the same bytes every time', () => {
    const doc = fixtureDocument();
    const { gzip, json } = compiled(doc);
    expect(compiled(fixtureDocument()).gzip.equals(gzip)).toBe(true);
    expect([...gzip.subarray(0, 10)]).toEqual([0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 2, 3]);
    const { engine } = inflateRawSync(gzip.subarray(10), { info: true }) as unknown as {
      engine: { bytesWritten: number };
    };
    expect(10 + engine.bytesWritten + 8).toBe(gzip.length); // nothing after the first member
    expect(gunzipSync(gzip).toString('utf8')).toBe(json);
  });

  it('refuses a broken document with its problems', () => {
    const doc = fixtureDocument();
    doc.bank[26][5] = 5;
    expect(compileDocument(doc)).toEqual({
      ok: false,
      problems: ['bank[26][5]: key 5 is outside 1 to 4'],
    });
  });
});

describe('compileBytes', () => {
  const textOf = (doc: unknown) => JSON.stringify(doc, null, 1);

  it('compiles the text of a valid document as compileDocument compiles the value', () => {
    const doc = fixtureDocument();
    expect(compileBytes(Buffer.from('\ufeff' + textOf(doc)))).toEqual(compileDocument(doc));
  });

  it('refuses a byte that is not UTF-8 instead of compiling U+FFFD with another version', () => {
    const bytes = Buffer.from(textOf(fixtureDocument()));
    const at = bytes.indexOf('سؤال 7');
    bytes[at] = 0xff;
    const line = 1 + bytes.subarray(0, at).filter((b) => b === 0x0a).length;
    expect(compileBytes(bytes)).toEqual({
      ok: false,
      problems: [`byte ${at} (line ${line}): not UTF-8 text (0xff 0xb3 0xd8 0xa4)`],
    });
  });

  it('keeps a province called __proto__ as an ordinary key, in its place', () => {
    const doc = fixtureDocument();
    const text = textOf(doc).replaceAll('"استان 2"', '"__proto__"');
    const compiled = compileBytes(Buffer.from(text));
    if (!compiled.ok) throw new Error(compiled.problems.join('\n'));
    const pools = JSON.parse(compiled.json).years[1]['آزاد'].pools;
    expect(Object.keys(pools).slice(0, 3)).toEqual(['استان 1', '__proto__', 'استان 3']);
    expect(Object.getOwnPropertyDescriptor(pools, '__proto__')?.value).toEqual([1, 101]);
  });
});

describe('compile.ts', () => {
  const run = (input: string, output: string) =>
    spawnSync('npx', ['tsx', join(import.meta.dirname, 'compile.ts'), input, output], {
      encoding: 'utf8',
    });

  it('writes the gzip for a valid document and exits 0', () => {
    const dir = mkdtempSync(join(tmpdir(), 'compile-'));
    writeFileSync(join(dir, 'in.json'), '\ufeff' + JSON.stringify(fixtureDocument(), null, 2));
    const result = run(join(dir, 'in.json'), join(dir, 'out.gz'));
    expect(result.stderr).toBe('');
    expect(result.status).toBe(0);
    expect(JSON.parse(gunzipSync(readFileSync(join(dir, 'out.gz'))).toString()).demo).toBe(false);
  });

  it('prints every problem, writes nothing and exits 1', () => {
    const dir = mkdtempSync(join(tmpdir(), 'compile-'));
    const doc = fixtureDocument();
    doc.bank[26][5] = 5;
    doc.provinces[30] = 'score';
    writeFileSync(join(dir, 'in.json'), JSON.stringify(doc));
    const result = run(join(dir, 'in.json'), join(dir, 'out.gz'));
    expect(result.status).toBe(1);
    expect(result.stderr).toContain('bank[26][5]: key 5 is outside 1 to 4\n');
    expect(result.stderr).toContain('provinces[30]: "score" is reserved\n');
    expect(existsSync(join(dir, 'out.gz'))).toBe(false);
  });

  it.each([
    [
      'text that is not JSON',
      '{"demo": tru',
      `demo (line 1, column 10): Unexpected identifier 'tru' found.`,
    ],
    [
      '100,000 nested arrays',
      '{"years":[' + '['.repeat(100_000) + ']'.repeat(100_000) + ']}',
      'years[0][0][0][0][0][0][0]… (line 1, column 73): nested more than 64 levels deep',
    ],
  ])('exits 1 on %s with one message and no stack trace', (_, text, problem) => {
    const dir = mkdtempSync(join(tmpdir(), 'compile-'));
    const input = join(dir, 'in.json');
    writeFileSync(input, text);
    const result = run(input, join(dir, 'out.gz'));
    expect(result.status).toBe(1);
    expect(result.stderr).toBe(`${input}: ${problem}\n${input}: 1 problem(s); nothing written\n`);
    expect(existsSync(join(dir, 'out.gz'))).toBe(false);
  });
});
