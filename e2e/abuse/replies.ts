// Replies read off a connection's bytes as a client would frame them, and raw exchanges that
// keep what the server sent and whether it ended the connection.
import { connect, type Socket } from 'node:net';

export interface Reply {
  status: number;
  head: string;
  headers: [string, string][];
  body: Buffer;
}

export function headerOf(reply: Reply, name: string): string | undefined {
  return reply.headers.find(([n]) => n.toLowerCase() === name.toLowerCase())?.[1];
}

/**
 * The whole replies at the front of `bytes`. `bodiless(i)` tells a reply that has no body
 * whatever its headers say (the reply to a HEAD). A reply whose body runs to the end of the
 * connection counts only once `ended` is set.
 */
export function parseReplies(
  bytes: Buffer,
  ended: boolean,
  bodiless: (i: number) => boolean = () => false,
): Reply[] {
  const replies: Reply[] = [];
  let at = 0;
  for (;;) {
    const end = bytes.indexOf('\r\n\r\n', at, 'latin1');
    if (end < 0) return replies;
    const head = bytes.toString('latin1', at, end);
    const [statusLine, ...lines] = head.split('\r\n');
    const status = Number(/^HTTP\/1\.[01] (\d{3})/.exec(statusLine)?.[1] ?? NaN);
    const headers = lines.map((l): [string, string] => {
      const colon = l.indexOf(':');
      return [l.slice(0, colon), l.slice(colon + 1).trim()];
    });
    const reply: Reply = { status, head, headers, body: Buffer.alloc(0) };
    let next = end + 4;
    const length = headerOf(reply, 'Content-Length');
    const chunked = /chunked/i.test(headerOf(reply, 'Transfer-Encoding') ?? '');
    if (bodiless(replies.length) || status < 200 || status === 204 || status === 304) {
      // no body
    } else if (length !== undefined) {
      if (bytes.length < next + Number(length)) return replies;
      reply.body = bytes.subarray(next, next + Number(length));
      next += Number(length);
    } else if (chunked) {
      const parts: Buffer[] = [];
      for (;;) {
        const eol = bytes.indexOf('\r\n', next, 'latin1');
        if (eol < 0) return replies;
        const size = parseInt(bytes.toString('latin1', next, eol), 16);
        if (bytes.length < eol + 2 + size + 2) return replies;
        parts.push(bytes.subarray(eol + 2, eol + 2 + size));
        next = eol + 2 + size + 2;
        if (size === 0) break;
      }
      reply.body = Buffer.concat(parts);
    } else {
      if (!ended) return replies;
      reply.body = bytes.subarray(next);
      next = bytes.length;
    }
    replies.push(reply);
    at = next;
  }
}

export interface Exchange {
  replies: Reply[];
  /** The server ended the connection (within the wait after the last reply). */
  closed: boolean;
  received: Buffer;
}

export interface ExchangeOptions {
  /** Resolve once this many replies have arrived (and then wait `linger` for a close). */
  replies: number;
  bodiless?: (i: number) => boolean;
  /** Milliseconds to wait for the server to end the connection after the last reply. */
  linger?: number;
  /** Give up after this long. */
  timeout?: number;
}

/** Sends each piece in turn (a function is called with the socket) and collects the replies. */
export function exchange(
  port: number,
  pieces: (Buffer | string | ((s: Socket) => Promise<void>))[],
  options: ExchangeOptions,
): Promise<Exchange> {
  const { linger = 300, timeout = 30_000 } = options;
  return new Promise((resolve, reject) => {
    const socket = connect({ host: '127.0.0.1', port });
    const chunks: Buffer[] = [];
    let ended = false;
    let lingerTimer: NodeJS.Timeout | undefined;
    const finish = () => {
      clearTimeout(giveUp);
      clearTimeout(lingerTimer);
      const received = Buffer.concat(chunks);
      socket.destroy();
      resolve({
        replies: parseReplies(received, ended, options.bodiless),
        closed: ended,
        received,
      });
    };
    const giveUp = setTimeout(() => {
      socket.destroy();
      const got = parseReplies(Buffer.concat(chunks), ended, options.bodiless).length;
      reject(new Error(`${got} of ${options.replies} replies after ${timeout} ms`));
    }, timeout);
    const check = () => {
      const got = parseReplies(Buffer.concat(chunks), ended, options.bodiless).length;
      if (ended) return finish();
      if (got >= options.replies && !lingerTimer) lingerTimer = setTimeout(finish, linger);
    };
    socket.on('data', (d) => {
      chunks.push(d);
      check();
    });
    socket.on('error', () => {}); // a reset after a refusal is an end like any other
    socket.on('close', () => {
      ended = true;
      check();
    });
    socket.once('connect', async () => {
      try {
        for (const piece of pieces) {
          if (socket.destroyed) break;
          if (typeof piece === 'function') await piece(socket);
          else if (!socket.write(typeof piece === 'string' ? Buffer.from(piece, 'latin1') : piece))
            await new Promise((ok) => {
              socket.once('drain', ok);
              socket.once('close', ok);
            });
        }
      } catch (e) {
        reject(e);
      }
      if (options.replies === 0) lingerTimer = setTimeout(finish, linger);
    });
  });
}
