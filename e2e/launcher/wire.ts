// Raw sockets to the launcher, for what an HTTP client library would hide: the exact header
// bytes, partial requests, and when the server ends a connection.
import { connect, type Socket } from 'node:net';

export interface Wire {
  socket: Socket;
  /** Everything received so far. */
  received: () => string;
  /** Resolves when the server ends the connection, with the milliseconds since the connect. */
  closed: Promise<number>;
  isClosed: () => boolean;
  /** Resolves with the first reply's head (status line and header lines, no blank line). */
  head: () => Promise<string>;
  /** Resolves once `n` bytes or more have arrived. */
  atLeast: (n: number) => Promise<void>;
}

export function portOf(address: string): number {
  return Number(new URL(address).port);
}

export async function openWire(port: number): Promise<Wire> {
  const socket = connect({ host: '127.0.0.1', port });
  await new Promise<void>((ok, fail) => {
    socket.once('connect', ok);
    socket.once('error', fail);
  });
  const started = Date.now();
  let data = '';
  let ended = false;
  const waiters: (() => void)[] = [];
  const wake = () => waiters.splice(0).forEach((w) => w());
  socket.setEncoding('latin1');
  socket.on('data', (d: string) => {
    data += d;
    wake();
  });
  socket.on('error', () => {});
  const closed = new Promise<number>((ok) =>
    socket.once('close', () => {
      ended = true;
      wake();
      ok(Date.now() - started);
    }),
  );
  const until = (ready: () => boolean) =>
    new Promise<void>((ok, fail) => {
      const check = () => {
        if (ready()) return ok();
        if (ended) return fail(new Error(`connection ended; received: ${data.slice(0, 200)}`));
        waiters.push(check);
      };
      check();
    });
  return {
    socket,
    received: () => data,
    closed,
    isClosed: () => ended,
    head: async () => {
      await until(() => data.includes('\r\n\r\n'));
      return data.slice(0, data.indexOf('\r\n\r\n'));
    },
    atLeast: (n) => until(() => data.length >= n),
  };
}

/** A request with the launcher's own Host, as a browser on the start address would send it. */
export function request(method: string, address: string, name: string, extra = ''): string {
  const url = new URL(address);
  return `${method} ${url.pathname}${name} HTTP/1.1\r\nHost: ${url.host}\r\n${extra}\r\n`;
}

export const sleep = (ms: number) => new Promise<void>((ok) => setTimeout(ok, ms));
