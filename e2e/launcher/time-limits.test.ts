// The server's time limits on the real binary: a header that takes too long, and a kept-alive
// connection left idle. The bounds are wide: they tell the limits apart, not measure them.
import { afterAll, beforeAll, expect, it } from 'vitest';
import { startLauncher, type RunningLauncher } from '../support/launcher';
import { stopFakeBrowsers } from './fake-browser';
import { openWire, portOf, request, sleep } from './wire';

let launcher: RunningLauncher;

beforeAll(async () => {
  launcher = await startLauncher();
});
afterAll(async () => {
  await launcher?.stop();
  if (launcher) stopFakeBrowsers(launcher.root);
});

it('cuts a header still unfinished about 5 s after the request began', async () => {
  const wire = await openWire(portOf(launcher.address));
  const start = request('GET', launcher.address, 'ping').replace(/\r\n$/, '');
  wire.socket.write(start);
  // A byte now and then does not stretch the limit.
  const trickle = setInterval(() => wire.socket.write('X-Slow: 1\r\n'), 700);
  const closedAfter = await wire.closed;
  clearInterval(trickle);
  expect(wire.received()).toBe('');
  expect(closedAfter).toBeGreaterThan(4000);
  expect(closedAfter).toBeLessThan(9000);
});

it('keeps an idle kept-alive connection for 15 s, then closes it', async () => {
  const wire = await openWire(portOf(launcher.address));
  wire.socket.write(request('GET', launcher.address, 'ping'));
  await wire.head();
  const answered = Date.now();
  await sleep(12_000);
  expect(wire.isClosed()).toBe(false);
  await wire.closed;
  const idleFor = Date.now() - answered;
  expect(idleFor).toBeGreaterThan(14_000);
  expect(idleFor).toBeLessThan(20_000);
});
