import { gzipSync } from 'node:zlib';

// One gzip member with a fixed header (no name, mtime 0, OS Unix), so that the same document
// always gives the same bytes.
export function gzipMember(bytes: Buffer): Buffer {
  const member = gzipSync(bytes, { level: 9 });
  member.writeUInt32LE(0, 4);
  member[9] = 3;
  return member;
}
