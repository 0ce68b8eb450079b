import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { nestingLimit, readDocument } from './read.ts';
import { firstBadByte } from './utf8.ts';

const bytesOf = (...parts: (string | number[])[]) =>
  Buffer.concat(parts.map((p) => (typeof p === 'string' ? Buffer.from(p) : Buffer.from(p))));
const problemsOf = (bytes: Uint8Array) => {
  const read = readDocument(bytes);
  return read.ok ? [] : read.problems;
};
const nested = (depth: number, open: string, close: string, inner = '0') =>
  open.repeat(depth) + inner + close.repeat(depth);

describe('readDocument refuses bytes that are not UTF-8, naming the byte', () => {
  // `{"demo":"` is 9 bytes, so the bad sequence starts at byte 9.
  it.each([
    ['a byte 0xFF', [0xff], '0xff 0x22 0x7d'],
    ['a lone continuation byte', [0x80], '0x80 0x22 0x7d'],
    ['an overlong two-byte "/"', [0xc0, 0xaf], '0xc0 0xaf 0x22 0x7d'],
    ['an overlong three-byte "/"', [0xe0, 0x80, 0xaf], '0xe0 0x80 0xaf 0x22'],
    ['an encoded surrogate U+D800', [0xed, 0xa0, 0x80], '0xed 0xa0 0x80 0x22'],
    ['a code point past U+10FFFF', [0xf4, 0x90, 0x80, 0x80], '0xf4 0x90 0x80 0x80'],
    ['a sequence cut short by a quote', [0xe2, 0x82], '0xe2 0x82 0x22 0x7d'],
  ])('%s', (_, bad, shown) => {
    expect(problemsOf(bytesOf('{"demo":"', bad, '"}'))).toEqual([
      `byte 9 (line 1): not UTF-8 text (${shown})`,
    ]);
  });

  it('counts lines and a byte-order mark, and catches a sequence cut short by the end', () => {
    const bytes = bytesOf([0xef, 0xbb, 0xbf], '{\n"demo":\n"', [0xe2, 0x82]);
    expect(problemsOf(bytes)).toEqual(['byte 14 (line 3): not UTF-8 text (0xe2 0x82)']);
  });

  it('finds the first bad byte exactly where a fatal decoder stops', () => {
    const fatal = new TextDecoder('utf-8', { fatal: true });
    const decodes = (bytes: Uint8Array) => {
      try {
        fatal.decode(bytes);
        return true;
      } catch {
        return false;
      }
    };
    // Random bytes are mostly bad; text with a few bytes spliced in is mostly good.
    const spliced = fc
      .tuple(fc.string({ unit: 'binary' }), fc.uint8Array({ maxLength: 4 }), fc.nat())
      .map(([text, bytes, at]) => {
        const good = Buffer.from(text);
        const cut = at % (good.length + 1);
        return bytesOf([...good.subarray(0, cut)], [...bytes], [...good.subarray(cut)]);
      });
    fc.assert(
      fc.property(fc.oneof(fc.uint8Array({ maxLength: 12 }), spliced), (bytes) => {
        const offset = firstBadByte(bytes);
        if (offset < 0) return decodes(bytes);
        return decodes(bytes.subarray(0, offset)) && !decodes(bytes.subarray(0, offset + 4));
      }),
      { numRuns: 5000 },
    );
  });
});

describe('readDocument refuses keys given twice, naming the key and both places', () => {
  it.each([
    [
      'a top-level field',
      '{"demo":true,"demo":false}',
      'demo: is given twice, at line 1, column 2 and at line 1, column 14',
    ],
    [
      'a province in one pools object',
      '{"years":[{"آزاد":{"pools":{\n  "تهران":[1],\n  "تهران":[2]}}}]}',
      'years[0]["آزاد"].pools["تهران"]: is given twice, at line 2, column 3 and at line 3, column 3',
    ],
    [
      'a quota of the forecast',
      '{"forecast":{"pools":{"آزاد":{},"ایثارگران":{},"آزاد":{}}}}',
      'forecast.pools["آزاد"]: is given twice, at line 1, column 23 and at line 1, column 48',
    ],
  ])('%s', (_, text, problem) => {
    expect(problemsOf(bytesOf(text))).toEqual([problem]);
  });

  it('reports every key given twice, at any depth', () => {
    const text = '[{"a":1,"a":2},{"b":{"c":1,"c":1}},{"a":1,"a":2,"a":3}]';
    expect(problemsOf(bytesOf(text))).toEqual([
      '[0].a: is given twice, at line 1, column 3 and at line 1, column 9',
      '[1].b.c: is given twice, at line 1, column 22 and at line 1, column 28',
      '[2].a: is given twice, at line 1, column 37 and at line 1, column 43',
      '[2].a: is given twice, at line 1, column 37 and at line 1, column 49',
    ]);
  });
});

describe('readDocument refuses deep nesting with a message, not a stack trace', () => {
  const inModel = (value: string) => `{"years":[{"آزاد":{"base":1,"x":${value}}}]}`;
  it.each([
    [
      '100,000 nested arrays in a year model',
      inModel(nested(100_000, '[', ']')),
      'years[0]["آزاد"].x[0][0][0][0]… (line 1, column 93): nested more than 64 levels deep',
    ],
    [
      '100,000 nested objects',
      nested(100_000, '{"a":', '}'),
      'a.a.a.a.a.a.a.a… (line 1, column 321): nested more than 64 levels deep',
    ],
    [
      'one level past the limit at the top',
      nested(nestingLimit + 1, '[', ']'),
      `[0][0][0][0][0][0][0][0]… (line 1, column ${nestingLimit + 1}): nested more than 64 levels deep`,
    ],
  ])('%s', (_, text, problem) => {
    expect(problemsOf(bytesOf(text))).toEqual([problem]);
  });

  it('reads nesting up to the limit, and brackets inside strings do not count', () => {
    expect(readDocument(bytesOf(nested(nestingLimit, '[', ']'))).ok).toBe(true);
    const text = JSON.stringify({ a: '['.repeat(1000), 'b\\"[': ['[{'.repeat(1000)] });
    expect(readDocument(bytesOf(text))).toEqual({ ok: true, document: JSON.parse(text) });
  });
});

describe('readDocument reports syntax errors with the field, line and column', () => {
  it.each([
    [
      'a word cut short',
      '{"demo": tru}',
      "demo (line 1, column 10): Unexpected identifier 'tru' found.",
    ],
    [
      'a letter in a score list, on the third line',
      '{"years":[{"آزاد":{\n"national":[1,\n2, x]}}]}',
      `years[0]["آزاد"].national[2] (line 3, column 4): Unexpected character 'x' found.`,
    ],
    ['a trailing comma', '{"demo":true,}', 'line 1, column 14: Unexpected token RBrace found.'],
    [
      'a leading zero',
      '{"counts":[020]}',
      "counts[0] (line 1, column 12): Unexpected character '2' found.",
    ],
    ['text after the document', '{} {}', 'line 1, column 4: Unexpected token LBrace found.'],
    ['an empty file', '', 'line 1, column 1: Unexpected end of input found.'],
    [
      'a document cut short',
      '{"bank":[["q"]]',
      'bank (line 1, column 16): Unexpected end of input found.',
    ],
  ])('%s', (_, text, problem) => {
    expect(problemsOf(bytesOf(text))).toEqual([problem]);
  });
});

describe('readDocument reads what JSON.parse reads', () => {
  it('gives the same values in the same key order', () => {
    fc.assert(
      fc.property(fc.json({ maxDepth: 6 }), (text) => {
        const read = readDocument(bytesOf(text));
        return read.ok && JSON.stringify(read.document) === JSON.stringify(JSON.parse(text));
      }),
      { numRuns: 2000 },
    );
  });

  it('keeps __proto__ and constructor as ordinary own keys', () => {
    const read = readDocument(bytesOf('{"b":0,"__proto__":[1],"constructor":2}'));
    if (!read.ok) throw new Error(read.problems.join('\n'));
    const document = read.document as Record<string, unknown>;
    expect(Object.getPrototypeOf(document)).toBe(Object.prototype);
    expect(Object.keys(document)).toEqual(['b', '__proto__', 'constructor']);
    expect(Object.getOwnPropertyDescriptor(document, '__proto__')?.value).toEqual([1]);
    expect(JSON.stringify(document)).toBe('{"b":0,"__proto__":[1],"constructor":2}');
  });
});
