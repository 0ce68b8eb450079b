import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { launcherRequests } from './launcherRequests';
import { Shell } from './shell';
import { fakeBeacon, type BeaconAnswer } from './testing/fakeBeacon';
import { fakeFetch } from './testing/fakeFetch';

/**
 * A shell over a fake fetch, fake beacons (taken, unless `beacon` says otherwise) and fake
 * timers; frames are painted when the test says so.
 */
function testShell(beacon?: (path: string) => BeaconAnswer) {
  const net = fakeFetch();
  const beacons = fakeBeacon(beacon);
  const paints: (() => void)[] = [];
  const seen = { started: 0, failures: 0, superseded: 0 };
  const shell = new Shell({
    launcher: launcherRequests(net.fetch, 'abc', beacons.sendBeacon),
    afterPaint: (run) => void paints.push(run),
    showSaveFailure: () => void seen.failures++,
    startPage: () => void seen.started++,
  });
  shell.onSuperseded(() => void seen.superseded++);
  const saves = () => net.to('progress', 'POST');
  const paint = async () => {
    for (const run of paints.splice(0)) run();
    await vi.advanceTimersByTimeAsync(0);
  };
  return {
    shell,
    net,
    beacons,
    seen,
    saves,
    /** The texts of the saves sent, each with its number. */
    sent: () => saves().map((r) => `${r.headers['X-Zarvel-Save']}:${r.body}`),
    paint,
    /** Saves each text, then paints the frame that shows them. */
    frame: async (...texts: string[]) => {
      for (const text of texts) shell.saveProgress(text);
      await paint();
    },
    /** Boots the shell on the stored text. */
    booted: async (stored = '{}') => {
      void shell.start();
      net.to('progress', 'GET')[0]!.answer(200, stored);
      await vi.advanceTimersByTimeAsync(0);
    },
  };
}

/** Lets the promise callbacks of answered requests run. */
const settle = () => vi.advanceTimersByTimeAsync(0);

beforeEach(() => void vi.useFakeTimers());
afterEach(() => void vi.useRealTimers());

describe('the boot', () => {
  it('starts the page once the progress is in, with that text', async () => {
    const t = testShell();
    void t.shell.start();
    expect(t.shell.readProgress()).toBe('{}');
    await settle();
    expect(t.seen.started).toBe(0);
    t.net.to('progress', 'GET')[0]!.answer(200, '{"index":7}');
    await settle();
    expect([t.seen.started, t.shell.readProgress()]).toEqual([1, '{"index":7}']);
  });

  it('asks again about once a second while the launcher cannot read the progress', async () => {
    const t = testShell();
    void t.shell.start();
    for (let attempt = 1; attempt <= 3; attempt++) {
      expect(t.net.to('progress', 'GET')).toHaveLength(attempt);
      t.net.to('progress', 'GET')[attempt - 1]!.answer(503);
      await vi.advanceTimersByTimeAsync(999);
      expect(t.net.to('progress', 'GET')).toHaveLength(attempt);
      await vi.advanceTimersByTimeAsync(1);
    }
    expect([t.seen.started, t.shell.readProgress()]).toEqual([0, '{}']);
    t.net.to('progress', 'GET')[3]!.answer(200, '{"index":7}');
    await settle();
    expect([t.seen.started, t.shell.readProgress()]).toEqual([1, '{"index":7}']);
    // A save now carries what the page made of that text, never the "{}" of before.
    expect(t.saves()).toHaveLength(0);
  });

  it('hands a refusal text to the page as its progress', async () => {
    const t = testShell();
    void t.shell.start();
    t.net.to('progress', 'GET')[0]!.answer(404, '404 page not found\n');
    await settle();
    expect([t.seen.started, t.shell.readProgress()]).toEqual([1, '404 page not found\n']);
  });

  it('never starts the page when the launcher gives no reply', async () => {
    const t = testShell();
    void t.shell.start();
    t.net.to('progress', 'GET')[0]!.fail();
    await vi.advanceTimersByTimeAsync(10_000);
    expect([t.seen.started, t.net.to('progress', 'GET').length]).toEqual([0, 1]);
  });
});

describe('saveProgress', () => {
  it('keeps the text at once and sends it after the next painted frame', async () => {
    const t = testShell();
    await t.booted();
    t.shell.saveProgress('{"n":1}');
    expect(t.shell.readProgress()).toBe('{"n":1}');
    await settle();
    expect(t.sent()).toEqual([]);
    await t.paint();
    expect(t.sent()).toEqual(['1:{"n":1}']);
  });

  it('sends one save at a time, the newest of those waiting, in increasing numbers', async () => {
    const t = testShell();
    await t.booted();
    await t.frame('{"n":1}');
    await t.frame('{"n":2}', '{"n":3}');
    expect(t.sent()).toEqual(['1:{"n":1}']);
    t.saves()[0]!.answer(204);
    await settle();
    expect(t.sent()).toEqual(['1:{"n":1}', '3:{"n":3}']);
    t.saves()[1]!.answer(204);
    await settle();
    expect(t.sent()).toHaveLength(2);
    expect(t.seen.failures).toBe(0);
  });

  it('waits for the frame of a save made while another was on its way', async () => {
    const t = testShell();
    await t.booted();
    await t.frame('{"n":1}');
    t.shell.saveProgress('{"n":2}');
    t.saves()[0]!.answer(204);
    await settle();
    expect(t.sent()).toEqual(['1:{"n":1}']);
    await t.paint();
    expect(t.sent()).toEqual(['1:{"n":1}', '2:{"n":2}']);
  });

  it.each([
    ['a refusal', (r: { answer(s: number): void }) => r.answer(400)],
    ['a server failure', (r: { answer(s: number): void }) => r.answer(500)],
    ['no connection', (r: { fail(): void }) => r.fail()],
  ])('shows the failure line on %s, and goes on with later saves', async (_case, fail) => {
    const t = testShell();
    await t.booted();
    await t.frame('{"n":1}');
    await t.frame('{"n":2}');
    fail(t.saves()[0] as never);
    await settle();
    expect([t.seen.failures, t.seen.superseded]).toEqual([1, 0]);
    expect(t.sent()).toEqual(['1:{"n":1}', '2:{"n":2}']);
    expect(t.shell.readProgress()).toBe('{"n":2}');
  });
});

describe('leaving', () => {
  it('sends the newest save at once, beside the one on its way, also as a beacon of its number; then the close signal', async () => {
    const t = testShell();
    await t.booted();
    await t.frame('{"n":1}');
    t.shell.saveProgress('{"n":2}');
    t.shell.saveProgress('{"n":3}');
    t.shell.leaving();
    expect(t.sent()).toEqual(['1:{"n":1}', '3:{"n":3}']);
    expect(t.beacons.paths()).toEqual(['progress?page=abc&save=3', 'close?signal=1']);
    expect(await (t.beacons.sent[0]!.body as Blob).text()).toBe('{"n":3}');
    // Nothing is left to send when the first save is answered or a frame comes.
    t.saves()[0]!.answer(204);
    await t.paint();
    expect([t.sent().length, t.beacons.sent.length]).toEqual([2, 2]);
  });

  it('sends the save on its way as a beacon when none waits, and none that was answered', async () => {
    const t = testShell();
    await t.booted();
    await t.frame('{"n":1}');
    t.shell.leaving();
    expect(t.beacons.paths()).toEqual(['progress?page=abc&save=1', 'close?signal=1']);
    t.shell.shown();
    t.saves()[0]!.answer(204);
    await settle();
    t.shell.leaving();
    expect(t.beacons.paths()).toEqual([
      'progress?page=abc&save=1',
      'close?signal=1',
      'close?signal=3',
    ]);
    expect(t.sent()).toEqual(['1:{"n":1}']);
  });

  it('sends no save twice, and one close signal until the page shows again', async () => {
    const t = testShell();
    await t.booted();
    await t.frame('{"n":1}');
    t.shell.leaving();
    t.shell.leaving();
    expect([t.sent().length, t.beacons.paths()]).toEqual([
      1,
      ['progress?page=abc&save=1', 'close?signal=1'],
    ]);

    t.shell.shown();
    expect(t.net.to('ping')).toHaveLength(1);
    t.shell.shown();
    expect(t.net.to('ping')).toHaveLength(1);
    t.shell.leaving();
    expect(t.beacons.paths()).toEqual([
      'progress?page=abc&save=1',
      'close?signal=1',
      'close?signal=3',
    ]);

    t.shell.shown();
    t.shell.saveProgress('{"n":2}');
    t.shell.leaving();
    expect(t.sent()).toEqual(['1:{"n":1}', '2:{"n":2}']);
    expect(t.beacons.paths().slice(-2)).toEqual(['progress?page=abc&save=2', 'close?signal=5']);
  });

  it.each<BeaconAnswer>(['refuses', 'throws'])(
    'still sends the save as a POST when the browser %s its beacon',
    async (answer) => {
      const t = testShell((path) => (path.startsWith('progress') ? answer : 'takes'));
      await t.booted();
      t.shell.saveProgress('{"n":1}');
      t.shell.leaving();
      expect([t.sent(), t.beacons.paths()]).toEqual([['1:{"n":1}'], ['close?signal=1']]);
      t.saves()[0]!.answer(204);
      await settle();
      expect(t.seen.failures).toBe(0);
    },
  );

  it('pings nothing extra when the page shows without having been hidden', async () => {
    const t = testShell();
    await t.booted();
    t.shell.shown();
    expect(t.net.to('ping')).toHaveLength(0);
  });
});

describe('the ping', () => {
  it('goes every 15 seconds from the start, its failures ignored', async () => {
    const t = testShell();
    void t.shell.start();
    await vi.advanceTimersByTimeAsync(14_999);
    expect(t.net.to('ping')).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(t.net.to('ping')).toHaveLength(1);
    t.net.to('ping')[0]!.fail();
    await vi.advanceTimersByTimeAsync(30_000);
    expect(t.net.to('ping')).toHaveLength(3);
    expect([t.seen.failures, t.seen.superseded]).toEqual([0, 0]);
  });
});

describe('another page saving', () => {
  it('is told on a refused save, and the save still waiting is dropped', async () => {
    const t = testShell();
    await t.booted();
    await t.frame('{"n":1}');
    await t.frame('{"n":2}');
    t.saves()[0]!.answer(409);
    await settle();
    expect([t.seen.superseded, t.seen.failures]).toEqual([1, 0]);
    t.shell.leaving();
    await t.paint();
    expect([t.sent(), t.beacons.paths()]).toEqual([['1:{"n":1}'], ['close?signal=1']]);
    expect(t.shell.readProgress()).toBe('{"n":2}');
  });

  it('is told on a refused ping', async () => {
    const t = testShell();
    await t.booted();
    await vi.advanceTimersByTimeAsync(15_000);
    t.net.to('ping')[0]!.answer(409);
    await settle();
    expect(t.seen.superseded).toBe(1);
  });

  it('continuing here waits for the saves on their way, then claims and gives the file', async () => {
    const t = testShell();
    await t.booted();
    await t.frame('{"n":1}');
    t.shell.saveProgress('{"n":2}');
    t.shell.leaving();
    const continued = t.shell.continueHere();
    await settle();
    expect(t.net.to('progress', 'GET')).toHaveLength(1);
    t.saves()[0]!.answer(409);
    await settle();
    expect(t.net.to('progress', 'GET')).toHaveLength(1);
    t.saves()[1]!.answer(409);
    await settle();
    t.net.to('progress', 'GET')[1]!.answer(200, '{"other":true}');
    await expect(continued).resolves.toBe('{"other":true}');
    expect(t.shell.readProgress()).toBe('{"other":true}');

    await t.frame('{"n":3}');
    expect(t.sent().at(-1)).toBe('3:{"n":3}');
  });

  it('a refusal answered to a ping sent before the claim is moot', async () => {
    const t = testShell();
    await t.booted();
    await vi.advanceTimersByTimeAsync(15_000);
    const continued = t.shell.continueHere();
    await settle();
    t.net.to('progress', 'GET')[1]!.answer(200, '{}');
    await continued;
    t.net.to('ping')[0]!.answer(409);
    await settle();
    expect(t.seen.superseded).toBe(0);
  });

  it.each([
    ['cannot read the progress now', (r: { answer(s: number): void }) => r.answer(503)],
    ['gives no reply', (r: { fail(): void }) => r.fail()],
  ])('continuing here fails when the launcher %s', async (_case, fail) => {
    const t = testShell();
    await t.booted('{"mine":true}');
    const continued = t.shell.continueHere();
    await settle();
    fail(t.net.to('progress', 'GET')[1] as never);
    await expect(continued).rejects.toThrow();
    expect(t.shell.readProgress()).toBe('{"mine":true}');
  });
});
