import { createHash } from 'node:crypto';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gunzipSync, inflateRawSync } from 'node:zlib';
import { describe, expect, it } from 'vitest';
import { compileDocument } from './output.ts';
import { fixtureDocument } from './testFixture.ts';
import { bankVersion } from './version.ts';

describe('bankVersion', () => {
  it('hashes the bank as Python json.dumps writes it', () => {
    const bank = [
      ['سلام\u200c', 'a"b', 'c\\d', 'e\nf\tg', '😀 é', [1, 2]],
      ['x', 'y', 'z', 'w', '\u007f', 3],
    ];
    const written =
      String.raw`[["\u0633\u0644\u0627\u0645\u200c", "a\"b", "c\\d", "e\nf\tg", "\ud83d\ude00 \u00e9", [1, 2]], ["x", "y", "z", "w", "` +
      '\u007f' +
      String.raw`", 3]]`;
    const digest = createHash('sha256').update(written, 'ascii').digest('hex');
    expect(bankVersion(bank)).toBe(digest);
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

  it('exits 1 on text that is not JSON', () => {
    const dir = mkdtempSync(join(tmpdir(), 'compile-'));
    writeFileSync(join(dir, 'in.json'), '{"demo": tru');
    const result = run(join(dir, 'in.json'), join(dir, 'out.gz'));
    expect(result.status).toBe(1);
    expect(result.stderr).toContain('in.json');
  });
});
