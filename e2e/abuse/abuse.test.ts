// Hostile requests against the real Linux launcher on loopback, one table row each: smuggling
// shapes, traversal in every encoding, Host and Origin variants, progress bodies, chunked bodies,
// ranges, pipelining and crowds of connections. After every row the server must answer a plain
// request, give back the memory the row took (within 2 MB) and hold the progress file it held
// before, unless the row was a valid save.
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { connect, type Socket } from 'node:net';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { stopFakeBrowsers } from '../launcher/fake-browser';
import { repoRoot, startLauncher, type RunningLauncher } from '../support/launcher';
import { exchange, headerOf, type Reply } from './replies';

interface Context {
  port: number;
  host: string;
  origin: string;
  prefix: string;
}

type Piece = string | Buffer | ((s: Socket) => Promise<void>);

interface Case {
  name: string;
  /** The bytes sent on one connection, in pieces. */
  send?: (c: Context) => Piece[];
  /** For rows of many connections: runs them and checks what they got. */
  run?: (c: Context) => Promise<void>;
  /** The replies in order: a status, or "404 gate" for the gate's own refusal. */
  replies?: string[];
  /** The server ends the connection after the last reply (a gate refusal always does). */
  closes?: boolean;
  /** A valid save: the progress text it leaves. */
  saves?: string;
  /** More checks of the replies. */
  check?: (replies: Reply[], c: Context) => void;
  /** Replies to these positions have no body (answers to HEAD). */
  bodiless?: number[];
}

const stage = join(repoRoot, 'build/stage');
// The page's largest script, whatever name the build gives it: enough bytes for every range.
const bigScript = readdirSync(stage)
  .filter((name) => name.endsWith('.js'))
  .sort((a, b) => statSync(join(stage, b)).size - statSync(join(stage, a)).size)[0]!;
const files = {
  index: readFileSync(join(stage, 'index.html')),
  script: readFileSync(join(stage, bigScript)),
};
const securityHeader = 'Content-Security-Policy';
const sleep = (ms: number) => new Promise<void>((ok) => setTimeout(ok, ms));

// Requests are written out in full, as the bytes go on the wire.
const line = (c: Context, method: string, name: string, version = '1.1') =>
  `${method} ${c.prefix}${name} HTTP/${version}\r\n`;
const get = (c: Context, name: string, fields = '') =>
  `${line(c, 'GET', name)}Host: ${c.host}\r\n${fields}\r\n`;
const saveHead = (c: Context, fields: string) =>
  `${line(c, 'POST', 'progress')}Host: ${c.host}\r\nOrigin: ${c.origin}\r\n` +
  `Content-Type: application/json\r\n${fields}\r\n`;
const save = (c: Context, body: string | Buffer, fields = '') =>
  Buffer.concat([
    Buffer.from(saveHead(c, `Content-Length: ${Buffer.byteLength(body)}\r\n${fields}`), 'latin1'),
    typeof body === 'string' ? Buffer.from(body, 'utf8') : body,
  ]);
const chunked = (c: Context, body: string) => saveHead(c, 'Transfer-Encoding: chunked\r\n') + body;
const inChunks = (body: string, size: number) => {
  let out = '';
  for (let i = 0; i < body.length; i += size) {
    const part = body.slice(i, i + size);
    out += `${part.length.toString(16)}\r\n${part}\r\n`;
  }
  return `${out}0\r\n\r\n`;
};
// A save that must never land: a misread frame would make it the next request.
const smuggled = (c: Context) => save(c, '{"smuggled":true}');

const stringOf = (bytes: number) => `"${'a'.repeat(bytes - 2)}"`;
const nested = (levels: number) => '['.repeat(levels) + ']'.repeat(levels);
const persian = '{"province":"تهران","quota":"آزاد","answers":[1,2,3,4,0]}';

// Header of exactly `bytes` bytes, request line and empty line included.
const headerOfSize = (c: Context, bytes: number) => {
  const start = `${line(c, 'GET', 'ping')}Host: ${c.host}\r\nX-Pad: `;
  return `${start}${'p'.repeat(bytes - start.length - 4)}\r\n\r\n`;
};
const byteRanges = (count: number, step = 1) =>
  Array.from({ length: count }, (_, i) => `${i * step}-${i * step}`).join(',');

// The parts of a multipart/byteranges body, each checked against the file.
function expectParts(reply: Reply, file: Buffer, count: number) {
  const type = headerOf(reply, 'Content-Type') ?? '';
  const boundary = /boundary=(.*)$/.exec(type)?.[1];
  expect(boundary).toBeTruthy();
  const body = reply.body.toString('latin1');
  const parts = body.split(`--${boundary}`);
  expect(parts.pop()).toBe('--\r\n');
  expect(parts.shift()).toBe('');
  expect(parts).toHaveLength(count);
  for (const part of parts) {
    const [, first, last] = /Content-Range: bytes (\d+)-(\d+)\/\d+\r\n\r\n/.exec(part) ?? [];
    const data = part.slice(part.indexOf('\r\n\r\n') + 4, -2);
    expect(data).toBe(file.toString('latin1', Number(first), Number(last) + 1));
  }
}

const cases: Case[] = [
  // Request smuggling: each carries a save behind a frame that a lax reader would misjudge.
  {
    name: 'Content-Length with Transfer-Encoding',
    send: (c) => [
      saveHead(c, 'Content-Length: 5\r\nTransfer-Encoding: chunked\r\n') + '0\r\n\r\n',
      smuggled(c),
    ],
    replies: ['400'],
    closes: true,
  },
  {
    name: 'Transfer-Encoding before Content-Length',
    send: (c) => [
      saveHead(c, 'Transfer-Encoding: chunked\r\nContent-Length: 30\r\n') + '0\r\n\r\n',
      smuggled(c),
    ],
    replies: ['400'],
    closes: true,
  },
  {
    name: 'Transfer-Encoding hidden by an obs-fold, beside Content-Length',
    send: (c) => [
      saveHead(c, 'Content-Length: 5\r\nTransfer-Encoding:\r\n chunked\r\n') + '0\r\n\r\n',
      smuggled(c),
    ],
    replies: ['400'],
    closes: true,
  },
  {
    name: 'two different Content-Length fields',
    send: (c) => [saveHead(c, 'Content-Length: 2\r\nContent-Length: 21\r\n') + '{}', smuggled(c)],
    replies: ['400'],
    closes: true,
  },
  {
    name: 'a Content-Length list that disagrees',
    send: (c) => [saveHead(c, 'Content-Length: 2, 21\r\n') + '{}', smuggled(c)],
    replies: ['400'],
    closes: true,
  },
  {
    // RFC 9110 lets a recipient take a repeated identical length as one.
    name: 'two equal Content-Length fields',
    send: (c) => [saveHead(c, 'Content-Length: 2\r\nContent-Length: 2\r\n') + '[]'],
    replies: ['204'],
    saves: '[]',
  },
  {
    name: 'a last transfer coding other than chunked',
    send: (c) => [saveHead(c, 'Transfer-Encoding: gzip\r\n') + '0\r\n\r\n', smuggled(c)],
    replies: ['400'],
    closes: true,
  },
  {
    name: 'chunked before gzip',
    send: (c) => [saveHead(c, 'Transfer-Encoding: chunked, gzip\r\n') + '0\r\n\r\n', smuggled(c)],
    replies: ['400'],
    closes: true,
  },
  {
    name: 'a transfer coding in HTTP/1.0',
    send: (c) => [
      saveHead(c, 'Transfer-Encoding: chunked\r\nConnection: keep-alive\r\n').replace(
        'HTTP/1.1',
        'HTTP/1.0',
      ) + '0\r\n\r\n',
      smuggled(c),
    ],
    replies: ['400'],
    closes: true,
  },
  {
    name: 'an obs-fold in the Host field',
    send: (c) => [`${line(c, 'GET', 'ping')}Host: ${c.host}\r\n x\r\n\r\n`],
    replies: ['404 gate'],
  },
  {
    name: 'an obs-fold in the Content-Type of a save',
    send: (c) => [
      `${line(c, 'POST', 'progress')}Host: ${c.host}\r\nOrigin: ${c.origin}\r\n` +
        'Content-Type: application/json\r\n x\r\nContent-Length: 2\r\n\r\n{}',
    ],
    replies: ['403'],
    closes: true, // the body is left unread
  },
  {
    name: 'bare LF line ends',
    send: (c) => [`${line(c, 'GET', 'ping').trimEnd()}\nHost: ${c.host}\n\n`],
    replies: ['400'],
    closes: true,
  },
  {
    name: 'a bare LF ending the header',
    send: (c) => [`${line(c, 'GET', 'ping')}Host: ${c.host}\r\n\n`, get(c, 'ping')],
    replies: ['400'],
    closes: true,
  },
  {
    name: 'a bare CR inside a field',
    send: (c) => [`${line(c, 'GET', 'ping')}Host: ${c.host}\rX-A: 1\r\n\r\n`],
    replies: ['400'],
    closes: true,
  },
  ...[
    ['NUL in a field name', 'X-\0A: 1'],
    ['NUL in a field value', 'X-A: 1\0 2'],
    ['a control byte in a field name', 'X-\x01A: 1'],
    ['a control byte in a field value', 'X-A: \x1b[31m'],
    ['DEL in a field value', 'X-A: 1\x7f'],
    ['a blank before the colon', 'X-A : 1'],
    ['a field line that begins with a blank', ' X-A: 1'],
  ].map(([name, field]): Case => ({
    name,
    send: (c) => [`${line(c, 'GET', 'ping')}${field}\r\nHost: ${c.host}\r\n\r\n`],
    replies: ['400'],
    closes: true,
  })),
  {
    name: 'NUL in the request target',
    send: (c) => [get(c, 'ping\0')],
    replies: ['400'],
    closes: true,
  },

  // Path traversal: decoded names never leave the archive's own names.
  ...[
    ['%2e%2e', '%2e%2e/index.html'],
    ['%2E%2E', 'assets/%2E%2E/index.html'],
    ['%2f', 'assets%2f..%2findex.html'],
    ['%5c', 'assets%5c..%5cindex.html'],
    ['a backslash', 'assets\\..\\index.html'],
    ['overlong UTF-8 dots', '%c0%ae%c0%ae/index.html'],
    ['an overlong UTF-8 slash', 'assets%c0%af..%c0%afindex.html'],
    ['%00 inside a name', 'index.html%00.png'],
    ['%00 at the end', 'index.html%00'],
    ['a dot segment', './index.html'],
    ['a doubled slash', '/index.html'],
    ['a system path', '..%2f..%2f..%2fetc%2fpasswd'],
    ['a Windows path', 'C:%5cWindows%5cwin.ini'],
    ['the prefix again below itself', '../'],
  ].map(([how, name]): Case => ({
    name: `traversal by ${how}`,
    send: (c) => [get(c, name === '../' ? `../${c.prefix.slice(1)}index.html` : name)],
    replies: ['404'],
  })),
  {
    name: 'traversal out of the prefix',
    send: (c) => [`GET /x/..${c.prefix}ping HTTP/1.1\r\nHost: ${c.host}\r\n\r\n`],
    replies: ['404 gate'],
  },
  {
    name: 'a prefix written wholly in escapes',
    send: (c) => {
      const escaped = [...`${c.prefix.slice(1)}ping`].map(
        (ch) => `%${ch.charCodeAt(0).toString(16)}`,
      );
      return [`GET /${escaped.join('')} HTTP/1.1\r\nHost: ${c.host}\r\n\r\n`];
    },
    replies: ['204'],
  },
  {
    name: 'a bad escape past the gate',
    send: (c) => [get(c, 'index%zz.html')],
    replies: ['400'],
  },
  {
    name: 'a bad escape for a foreign host',
    send: (c) => [`${line(c, 'GET', 'a%4')}Host: localhost:${c.port}\r\n\r\n`],
    replies: ['404 gate'],
  },

  // Host variants: the host must be the launcher's, byte for byte.
  ...[
    ['the field name in capitals', (c: Context) => `HOST: ${c.host}`, '204'],
    ['the field name in small letters', (c: Context) => `host: ${c.host}`, '204'],
    ['blanks around the value', (c: Context) => `Host:   ${c.host}  `, '204'],
    ['a trailing dot', (c: Context) => `Host: 127.0.0.1.:${c.port}`, '404 gate'],
    ['another port', (c: Context) => `Host: 127.0.0.1:${c.port === 1 ? 2 : 1}`, '404 gate'],
    ['no port', () => 'Host: 127.0.0.1', '404 gate'],
    ['a leading zero in the port', (c: Context) => `Host: 127.0.0.1:0${c.port}`, '404 gate'],
    ['localhost', (c: Context) => `Host: localhost:${c.port}`, '404 gate'],
    ['LOCALHOST', (c: Context) => `Host: LOCALHOST:${c.port}`, '404 gate'],
    ['the IPv6 loopback', (c: Context) => `Host: [::1]:${c.port}`, '404 gate'],
    [
      'an IPv4-mapped IPv6 literal',
      (c: Context) => `Host: [::ffff:127.0.0.1]:${c.port}`,
      '404 gate',
    ],
    ['user info', (c: Context) => `Host: user@127.0.0.1:${c.port}`, '404 gate'],
    ['an empty value', () => 'Host:', '404 gate'],
  ].map(([how, field, status]): Case => ({
    name: `Host with ${how as string}`,
    send: (c) => [`${line(c, 'GET', 'ping')}${(field as (c: Context) => string)(c)}\r\n\r\n`],
    replies: [status as string],
  })),
  {
    name: 'no Host field',
    send: (c) => [line(c, 'GET', 'ping') + '\r\n'],
    replies: ['404 gate'],
  },
  {
    name: 'two Host fields',
    send: (c) => [`${line(c, 'GET', 'ping')}Host: ${c.host}\r\nHost: ${c.host}\r\n\r\n`],
    replies: ['400'],
    closes: true,
  },
  {
    name: 'an absolute-form target naming another host',
    send: (c) => [
      `GET http://localhost:${c.port}${c.prefix}ping HTTP/1.1\r\nHost: ${c.host}\r\n\r\n`,
    ],
    replies: ['404 gate'],
  },
  {
    name: 'an absolute-form target naming the launcher, with another Host',
    send: (c) => [`GET http://${c.host}${c.prefix}ping HTTP/1.1\r\nHost: example.com\r\n\r\n`],
    replies: ['204'],
  },

  // Origin variants, on a plain request and on a save.
  ...[
    ['null', () => 'null'],
    ['another port', (c: Context) => `http://127.0.0.1:${c.port === 1 ? 2 : 1}`],
    ['another scheme', (c: Context) => `https://${c.host}`],
    ['a trailing slash', (c: Context) => `${c.origin}/`],
    ['a scheme in capitals', (c: Context) => `HTTP://${c.host}`],
    ['localhost', (c: Context) => `http://localhost:${c.port}`],
    ['an empty value', () => ''],
  ].flatMap(([how, origin]): Case[] => [
    {
      name: `Origin ${how as string}`,
      send: (c) => [get(c, 'ping', `Origin: ${(origin as (c: Context) => string)(c)}\r\n`)],
      replies: ['404 gate'],
    },
    {
      name: `Origin ${how as string} on a save`,
      send: (c) => [
        `${line(c, 'POST', 'progress')}Host: ${c.host}\r\nOrigin: ${(origin as (c: Context) => string)(c)}\r\n` +
          'Content-Type: application/json\r\nContent-Length: 2\r\n\r\n{}',
      ],
      replies: ['404 gate'],
      closes: true, // the body is left unread
    },
  ]),
  {
    name: 'a save without Origin',
    send: (c) => [
      `${line(c, 'POST', 'progress')}Host: ${c.host}\r\nContent-Type: application/json\r\n` +
        'Content-Length: 2\r\n\r\n{}',
    ],
    replies: ['403'],
    closes: true, // the body is left unread
  },
  {
    name: 'a save with a charset in its Content-Type',
    send: (c) => [
      `${line(c, 'POST', 'progress')}Host: ${c.host}\r\nOrigin: ${c.origin}\r\n` +
        'Content-Type: application/json; charset=utf-8\r\nContent-Length: 2\r\n\r\n{}',
    ],
    replies: ['403'],
    closes: true, // the body is left unread
  },

  // Progress bodies.
  {
    name: 'a valid save in Persian',
    send: (c) => [save(c, persian)],
    replies: ['204'],
    saves: persian,
  },
  ...[
    ['the byte 0xFF', Buffer.from('{"a":"\xff"}', 'latin1')],
    ['an overlong form', Buffer.from('{"a":"\xc0\xaf"}', 'latin1')],
    ['an encoded surrogate', Buffer.from('{"a":"\xed\xa0\x80"}', 'latin1')],
    ['a cut sequence', Buffer.from('{"a":"\xe2\x82"}', 'latin1')],
    ['a code point past U+10FFFF', Buffer.from('{"a":"\xf4\x90\x80\x80"}', 'latin1')],
    ['Latin-1 text', Buffer.from('{"a":"caf\xe9"}', 'latin1')],
  ].map(([how, body]): Case => ({
    name: `a save whose body has ${how as string}`,
    send: (c) => [save(c, body as Buffer)],
    replies: ['400'],
  })),
  { name: 'an empty save', send: (c) => [save(c, '')], replies: ['400'] },
  { name: 'a save of a bare number', send: (c) => [save(c, '5')], replies: ['204'], saves: '5' },
  {
    name: 'a save of 100,000 levels of nesting',
    send: (c) => [save(c, nested(100_000))],
    replies: ['400'],
    closes: true,
  },
  {
    name: 'a save of 100,000 levels of nesting in chunks',
    send: (c) => [chunked(c, inChunks(nested(100_000), 4096))],
    replies: ['400'],
    closes: true,
  },
  {
    name: 'a save of 8,192 levels of nesting, exactly 16,384 bytes',
    send: (c) => [save(c, nested(8192))],
    replies: ['204'],
    saves: nested(8192),
  },
  {
    name: 'a save of exactly 16,384 bytes',
    send: (c) => [save(c, stringOf(16384))],
    replies: ['204'],
    saves: stringOf(16384),
  },
  {
    name: 'a save of 16,385 bytes',
    send: (c) => [save(c, stringOf(16385)), smuggled(c)],
    replies: ['400'],
    closes: true,
  },
  {
    name: 'a save of exactly 16,384 bytes in chunks',
    send: (c) => [chunked(c, inChunks(stringOf(16384), 1000))],
    replies: ['204'],
    saves: stringOf(16384),
  },
  {
    name: 'a save of 16,385 bytes in chunks',
    send: (c) => [chunked(c, inChunks(stringOf(16385), 1000)), smuggled(c)],
    replies: ['400'],
    closes: true,
  },
  {
    name: 'a chunked save with extensions and a trailer',
    send: (c) => [
      chunked(c, '3;a=b\r\n{"i\r\n5 ; q="x y"\r\nndex"\r\n3\r\n:4}\r\n0\r\nX-T: 1\r\n\r\n'),
    ],
    replies: ['204'],
    saves: '{"index":4}',
  },
  {
    name: 'a chunk shorter than its size',
    send: (c) => [chunked(c, '5\r\n{}\r\n0\r\n\r\n'), smuggled(c)],
    replies: ['400'],
    closes: true,
  },
  {
    name: 'a chunk size line that never ends',
    send: (c) => [chunked(c, ''), '0'.repeat(1 << 20), smuggled(c)],
    replies: ['400'],
    closes: true,
  },
  {
    name: 'a chunk extension that never ends',
    send: (c) => [chunked(c, '2;x='), 'e'.repeat(1 << 20)],
    replies: ['400'],
    closes: true,
  },
  {
    name: 'a trailer that never ends',
    send: (c) => [chunked(c, '2\r\n{}\r\n0\r\nX-T: '), 't'.repeat(1 << 20)],
    replies: ['400'],
    closes: true,
  },
  {
    name: 'a save that waits for 100-continue',
    send: (c) => [
      saveHead(c, 'Content-Length: 11\r\nExpect: 100-continue\r\n'),
      async () => sleep(100),
      '{"index":5}',
    ],
    replies: ['100', '204'],
    saves: '{"index":5}',
  },

  // Several requests on one connection.
  {
    name: '1,000 pipelined requests',
    send: (c) => [get(c, 'ping').repeat(1000)],
    replies: Array(1000).fill('204'),
  },
  {
    name: 'a pipelined save, read and ping',
    send: (c) => [save(c, '{"index":6}'), get(c, 'progress'), get(c, 'ping')],
    replies: ['204', '200', '204'],
    saves: '{"index":6}',
    check: (r) => expect(r[1].body.toString()).toBe('{"index":6}'),
  },
  {
    name: 'a save behind a body the handler never reads',
    send: (c) => [get(c, 'ping', 'Content-Length: 17\r\n') + '{"smuggled":true}', smuggled(c)],
    replies: ['204'],
    closes: true,
  },

  // Ranges: up to 200 make a multipart reply; more are ignored and the whole file is sent.
  {
    name: '200 single-byte ranges',
    send: (c) => [get(c, 'index.html', `Range: bytes=${byteRanges(200, 7)}\r\n`)],
    replies: ['206'],
    check: (r) => expectParts(r[0], files.index, 200),
  },
  {
    name: '201 single-byte ranges',
    send: (c) => [get(c, 'index.html', `Range: bytes=${byteRanges(201, 7)}\r\n`)],
    replies: ['200'],
    check: (r) => expect(r[0].body.equals(files.index)).toBe(true),
  },
  {
    name: 'thousands of single-byte ranges',
    send: (c) => [get(c, 'index.html', `Range: bytes=${byteRanges(3000)}\r\n`)],
    replies: ['200'],
    check: (r) => expect(r[0].body.equals(files.index)).toBe(true),
  },
  {
    name: 'tens of thousands of ranges over the largest script',
    send: (c) => [get(c, bigScript, `Range: bytes=${byteRanges(60_000, 5)}\r\n`)],
    replies: ['200'],
    check: (r) => expect(r[0].body.equals(files.script)).toBe(true),
  },
  {
    name: 'thousands of overlapping ranges',
    send: (c) => [get(c, 'index.html', `Range: bytes=${Array(5000).fill('0-0').join(',')}\r\n`)],
    replies: ['200'],
    check: (r) => expect(r[0].body.equals(files.index)).toBe(true),
  },
  {
    name: 'overlapping ranges within the size',
    send: (c) => [get(c, 'index.html', 'Range: bytes=0-999,500-1499\r\n')],
    replies: ['206'],
    check: (r) => expectParts(r[0], files.index, 2),
  },
  {
    name: 'a range past the end',
    send: (c) => [get(c, 'index.html', 'Range: bytes=99999999-\r\n')],
    replies: ['416'],
    check: (r) => expect(headerOf(r[0], 'Content-Range')).toBe(`bytes */${files.index.length}`),
  },
  {
    name: 'ranges with a HEAD',
    send: (c) => [
      `${line(c, 'HEAD', 'index.html')}Host: ${c.host}\r\nRange: bytes=0-1,5-6\r\n\r\n`,
    ],
    replies: ['206'],
    bodiless: [0],
  },

  // Header size: the limit counts the request line and every header byte.
  {
    name: 'a header of exactly 1 MiB',
    send: (c) => [headerOfSize(c, 1 << 20)],
    replies: ['204'],
  },
  {
    name: 'a header of 1 MiB and one byte',
    send: (c) => [headerOfSize(c, (1 << 20) + 1)],
    replies: ['431'],
    closes: true,
  },

  // Crowds of connections.
  {
    name: '2,000 concurrent connections',
    run: async (c) => {
      const all = await crowd(c, 2000);
      expect(all.map((e) => e.replies[0]?.status)).toEqual(Array(2000).fill(204));
    },
  },
  {
    name: '2,000 idle connections',
    run: async (c) => {
      const sockets = await openConnections(c, 2000);
      await sleep(500);
      for (const s of sockets) s.destroy();
    },
  },

  // Connections that hold every slot without a request in progress: a newcomer is still served.
  {
    name: '200 silent connections, then a newcomer',
    run: async (c) => {
      const sockets = await openConnections(c, 200);
      try {
        await plainGet(c);
      } finally {
        for (const s of sockets) s.destroy();
      }
    },
  },
  {
    name: '64 clients repeating a request the gate refuses, then a newcomer',
    run: async (c) => {
      let going = true;
      const refused = `GET / HTTP/1.1\r\nHost: localhost:${c.port}\r\n\r\n`;
      const repeaters = Array.from({ length: 64 }, async () => {
        while (going) await exchange(c.port, [refused], { replies: 1, linger: 0 }).catch(() => {});
      });
      try {
        await sleep(200);
        await plainGet(c);
      } finally {
        going = false;
        await Promise.all(repeaters);
      }
    },
  },
  {
    name: '64 saves trickling their bodies, then a newcomer saves',
    run: async (c) => {
      const body = '{"trickled":true}';
      const sockets = await openConnections(c, 64);
      // Each has sent its header and one byte of its body, and sends a byte more now and then.
      for (const s of sockets) s.write(save(c, body).subarray(0, 1 - body.length));
      const trickle = setInterval(() => {
        for (const s of sockets) if (!s.destroyed) s.write(' ');
      }, 1000);
      try {
        await sleep(200);
        const { replies } = await exchange(c.port, [save(c, '{"newcomer":1}')], {
          replies: 1,
          linger: 0,
          timeout: 10_000,
        });
        expect(replies[0]?.status).toBe(204);
      } finally {
        clearInterval(trickle);
        for (const s of sockets) s.destroy();
      }
    },
    saves: '{"newcomer":1}',
  },
];

let launcher: RunningLauncher;
let context: Context;
const progressFile = () => join(launcher.localAppData, 'ZarvelRotbeh/progress.json');
const progress = () => (existsSync(progressFile()) ? readFileSync(progressFile()) : undefined);
const residentKb = () =>
  Number(
    /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${launcher.process.pid}/status`, 'utf8'))![1],
  );
const memory: { name: string; before: number; peak: number; after: number }[] = [];
let warmKb = 0;

// A plain GET on a new connection is answered. The bound is generous, for a loaded machine:
// how fast it comes is the benchmarks' business.
async function plainGet(c: Context = context): Promise<void> {
  const { replies } = await exchange(c.port, [get(c, 'ping')], {
    replies: 1,
    linger: 0,
    timeout: 10_000,
  });
  expect(replies[0]?.status).toBe(204);
}

// Resident memory back within 2 MB of `before`: freed memory may take a moment to go back.
async function settledKb(before: number): Promise<number> {
  let now = residentKb();
  for (let i = 0; i < 50 && now > before + 2048; i++) {
    await sleep(100);
    now = residentKb();
  }
  return now;
}

// Connections that send nothing.
const openConnections = (c: Context, count: number) =>
  Promise.all(
    Array.from(
      { length: count },
      () =>
        new Promise<Socket>((ok, fail) => {
          const s = connect({ host: '127.0.0.1', port: c.port });
          s.once('connect', () => ok(s));
          s.once('error', fail);
        }),
    ),
  );

// Runs a crowd of connections, each with one request, and returns their replies.
const crowd = (c: Context, count: number) =>
  Promise.all(
    Array.from({ length: count }, () =>
      exchange(c.port, [get(c, 'ping', 'Connection: close\r\n')], { replies: 1, linger: 0 }),
    ),
  );

beforeAll(async () => {
  launcher = await startLauncher();
  const url = new URL(launcher.address);
  context = { port: Number(url.port), host: url.host, origin: url.origin, prefix: url.pathname };
  // Warm up what a long session would: a crowd of connections, every file, a save and a read, a
  // large range reply and a header near the limit. The allocator and the thread library keep
  // some memory for reuse once they have handed it out; what is measured is what a case adds.
  // The crowd comes first: once it has gone the launcher gives the free memory back, the rest's
  // included.
  await crowd(context, 2000);
  await sleep(500);
  const warm = [get(context, ''), get(context, bigScript), get(context, 'assets/assets/data.gz')];
  await exchange(context.port, [...warm, save(context, '{}'), get(context, 'progress')], {
    replies: 5,
    linger: 0,
  });
  const ranges = get(context, bigScript, `Range: bytes=${byteRanges(60_000, 5)}\r\n`);
  await exchange(context.port, [ranges], { replies: 1, linger: 0 });
  await exchange(context.port, [headerOfSize(context, 1 << 20)], { replies: 1, linger: 0 });
  await sleep(500);
  warmKb = residentKb();
});

afterAll(async () => {
  await launcher?.stop();
  if (launcher) stopFakeBrowsers(launcher.root);
  if (memory.length) {
    const rows = memory.map(
      (m) =>
        `${m.name.padEnd(64)} ${String(m.before).padStart(7)} ${String(m.peak).padStart(7)} ${String(m.after).padStart(7)}`,
    );
    console.log(
      `resident memory in kB after the warm-up: ${warmKb}; per case: before, peak, after\n` +
        rows.join('\n'),
    );
  }
});

describe('the launcher under hostile requests', () => {
  it.each(cases)('$name', async (row) => {
    const before = progress();
    const rssBefore = residentKb();
    let peak = rssBefore;
    const sampler = setInterval(() => (peak = Math.max(peak, residentKb())), 20);
    try {
      if (row.run) {
        await row.run(context);
      } else {
        const expected = row.replies ?? [];
        const closes = row.closes ?? expected.at(-1) === '404 gate';
        const got = await exchange(context.port, row.send!(context), {
          replies: expected.length,
          bodiless: (i) => row.bodiless?.includes(i) ?? false,
          linger: closes ? 2000 : 150,
        });
        const statuses = got.replies.map((r) =>
          r.status === 404 && !headerOf(r, securityHeader) ? '404 gate' : String(r.status),
        );
        expect(statuses).toEqual(expected);
        expect(got.closed).toBe(closes);
        row.check?.(got.replies, context);
      }
    } finally {
      clearInterval(sampler);
    }

    await plainGet();
    const rssAfter = await settledKb(rssBefore);
    memory.push({ name: row.name, before: rssBefore, peak, after: rssAfter });
    expect(rssAfter - rssBefore).toBeLessThanOrEqual(2048);
    const after = progress();
    if (row.saves !== undefined) expect(after?.toString('utf8')).toBe(row.saves);
    else expect(after).toEqual(before);
  });
});
