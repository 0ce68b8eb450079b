import { TOP_LEVEL_KEYS } from '../../app/src/model/examData.ts';
import { checkDocument } from './check.ts';
import { gzipMember } from './gzip.ts';
import { readDocument } from './read.ts';
import { bankVersion } from './version.ts';

export type Compiled = { ok: true; gzip: Buffer; json: string } | { ok: false; problems: string[] };

// The top level in the shipped order with `version` computed from the bank; every nested
// object keeps the source's key order, which for `pools` is the order of the estimates.
export function orderDocument(document: Record<string, unknown>): Record<string, unknown> {
  const withVersion: Record<string, unknown> = { ...document, version: bankVersion(document.bank) };
  const ordered: Record<string, unknown> = {};
  for (const key of TOP_LEVEL_KEYS) {
    if (Object.hasOwn(withVersion, key)) ordered[key] = withVersion[key];
  }
  return ordered;
}

export function compileDocument(document: unknown): Compiled {
  const problems = checkDocument(document);
  if (problems.length > 0) return { ok: false, problems };
  const json = JSON.stringify(orderDocument(document as Record<string, unknown>));
  return { ok: true, json, gzip: gzipMember(Buffer.from(json, 'utf8')) };
}

/** The document's bytes as the author wrote them, read, checked and compiled. */
export function compileBytes(bytes: Uint8Array): Compiled {
  const read = readDocument(bytes);
  return read.ok ? compileDocument(read.document) : read;
}
