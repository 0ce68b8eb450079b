import { parse, type ObjectNode, type ValueNode } from '@humanwhocodes/momoa';
import { element, member } from './path.ts';
import { decodeUtf8 } from './utf8.ts';

export type Read = { ok: true; document: unknown } | { ok: false; problems: string[] };

// The document goes six levels deep (years, a year, a model, tables, a table); anything far
// deeper is refused before the parser, whose recursion it would exhaust.
export const nestingLimit = 64;

/**
 * The value of a JSON document given as bytes. Refuses what JSON.parse would let through
 * silently: bytes that are not UTF-8 and keys given twice in one object. Every problem starts
 * with its place in the text.
 */
export function readDocument(bytes: Uint8Array): Read {
  const decoded = decodeUtf8(bytes);
  if (!decoded.ok) {
    const { offset } = decoded;
    const line = 1 + bytes.subarray(0, offset).filter((b) => b === 0x0a).length;
    const shown = [...bytes.subarray(offset, offset + 4)].map(hex).join(' ');
    return fail(`byte ${offset} (line ${line}): not UTF-8 text (${shown})`);
  }
  const { text } = decoded;

  const walked = scan(text, text.length);
  if (walked.tooDeep) {
    return fail(`${place(text, walked)}: nested more than ${nestingLimit} levels deep`);
  }

  let root: ValueNode;
  try {
    root = parse(text, { mode: 'json' }).body;
  } catch (error) {
    const { offset, message } = error as Error & { offset?: number };
    if (offset === undefined) throw error;
    const problem = message.replace(/ \(\d+:\d+\)$/, '');
    return fail(`${place(text, scan(text, offset))}: ${problem}`);
  }
  const problems: string[] = [];
  const document = valueOf(root, '', problems);
  return problems.length > 0 ? { ok: false, problems } : { ok: true, document };
}

function fail(problem: string): Read {
  return { ok: false, problems: [problem] };
}

// Objects as JSON.parse makes them: own data properties in document order, `__proto__`
// included as an ordinary key.
function valueOf(node: ValueNode, path: string, problems: string[]): unknown {
  switch (node.type) {
    case 'Object':
      return objectOf(node, path, problems);
    case 'Array':
      return node.elements.map(({ value }, i) =>
        value.type === 'Object' || value.type === 'Array'
          ? valueOf(value, element(path, i), problems)
          : valueOf(value, '', problems),
      );
    case 'String':
    case 'Number':
    case 'Boolean':
      return node.value;
    case 'Null':
      return null;
    default:
      throw new Error(`unexpected ${node.type} in a JSON document`);
  }
}

function objectOf(node: ObjectNode, path: string, problems: string[]): Record<string, unknown> {
  const object: Record<string, unknown> = {};
  const firstAt = new Map<string, string>();
  for (const { name, value } of node.members) {
    const key = (name as { value: string }).value;
    const at = member(path, key);
    const { line, column } = name.loc.start;
    const here = `line ${line}, column ${column}`;
    const first = firstAt.get(key);
    if (first !== undefined) problems.push(`${at}: is given twice, at ${first} and at ${here}`);
    else firstAt.set(key, here);
    Object.defineProperty(object, key, {
      value: valueOf(value, at, problems),
      enumerable: true,
      writable: true,
      configurable: true,
    });
  }
  return object;
}

interface Level {
  object: boolean;
  key: string | null;
  index: number;
  expectKey: boolean;
}

// Walks the text up to `stop`, or up to the first bracket past the nesting limit, keeping the
// path to the value at hand. Brackets inside strings do not count. It only follows well-formed
// text: after a syntax error it may lose its way, but the parser stops there.
function scan(text: string, stop: number): { offset: number; levels: Level[]; tooDeep: boolean } {
  const levels: Level[] = [];
  for (let i = 0; i < stop; i++) {
    const c = text.charCodeAt(i);
    const top = levels[levels.length - 1];
    if (c === 0x22) {
      const start = i;
      for (i++; i < text.length; i++) {
        const d = text.charCodeAt(i);
        if (d === 0x5c) i++;
        else if (d === 0x22) break;
      }
      if (top?.object && top.expectKey) {
        try {
          top.key = JSON.parse(text.slice(start, i + 1)) as string;
        } catch {
          top.key = null;
        }
        top.expectKey = false;
      }
    } else if (c === 0x5b || c === 0x7b) {
      if (levels.length === nestingLimit) return { offset: i, levels, tooDeep: true };
      levels.push({ object: c === 0x7b, key: null, index: 0, expectKey: c === 0x7b });
    } else if (c === 0x5d || c === 0x7d) {
      levels.pop();
    } else if (c === 0x2c && top) {
      if (top.object) top.expectKey = true;
      else top.index += 1;
    }
  }
  return { offset: stop, levels, tooDeep: false };
}

// The path of the value at hand and its line and column. The outer part of a long path names
// the field; the rest is only more of the same.
function place(text: string, { offset, levels }: { offset: number; levels: Level[] }): string {
  const shown = 8;
  let path = '';
  for (const level of levels.slice(0, shown)) {
    if (level.object && (level.expectKey || level.key === null)) break;
    path = level.object ? member(path, level.key as string) : element(path, level.index);
  }
  if (levels.length > shown) path += '…';
  return path === '' ? where(text, offset) : `${path} (${where(text, offset)})`;
}

// Line and column as the parser counts them: from 1, a column per UTF-16 unit, and CR LF, CR
// or LF each ending a line.
function where(text: string, offset: number): string {
  let line = 1;
  let start = 0;
  for (let i = 0; i < offset; i++) {
    const c = text.charCodeAt(i);
    if (c === 0x0a || (c === 0x0d && text.charCodeAt(i + 1) !== 0x0a)) {
      line += 1;
      start = i + 1;
    }
  }
  return `line ${line}, column ${offset - start + 1}`;
}

function hex(byte: number): string {
  return `0x${byte.toString(16).padStart(2, '0')}`;
}
