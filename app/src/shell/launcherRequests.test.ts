import { describe, expect, it } from 'vitest';
import { launcherRequests, newPageId } from './launcherRequests';
import { fakeBeacon, type BeaconAnswer } from './testing/fakeBeacon';
import { fakeFetch } from './testing/fakeFetch';

describe('the requests to the launcher', () => {
  const id = '0f1e2d3c4b5a69788796a5b4c3d2e1f0';

  it('name the page load on each; the POSTs name their own origin and outlive the page', () => {
    const net = fakeFetch();
    const launcher = launcherRequests(net.fetch, id);
    void launcher.readProgress();
    void launcher.saveProgress({ text: '{"n":1}', sequence: 12 });
    void launcher.ping();
    launcher.close();
    expect(
      net.sent.map(({ path, method, headers, body, init }) => ({
        path,
        method,
        headers,
        body,
        keepalive: init.keepalive,
        referrerPolicy: init.referrerPolicy,
      })),
    ).toEqual([
      { path: 'progress', method: 'GET', headers: { 'X-Zarvel-Page': id }, body: undefined },
      {
        path: 'progress',
        method: 'POST',
        headers: {
          'Content-Type': 'application/json',
          'X-Zarvel-Save': '12',
          'X-Zarvel-Page': id,
        },
        body: '{"n":1}',
        keepalive: true,
        referrerPolicy: 'same-origin',
      },
      {
        path: 'ping',
        method: 'GET',
        headers: { 'X-Zarvel-Page': id, 'X-Zarvel-Signal': '1' },
        body: undefined,
      },
      {
        path: 'close?signal=2',
        method: 'POST',
        headers: { 'X-Zarvel-Page': id },
        body: undefined,
        keepalive: true,
        referrerPolicy: 'same-origin',
      },
    ]);
  });

  it.each<[BeaconAnswer, { path: string; body: string }[], string[]]>([
    ['takes', [{ path: 'close?signal=1', body: id }], []],
    ['refuses', [], ['POST close?signal=1']],
  ])(
    'send the close signal as a beacon naming the page; when the browser %s it',
    (answer, beacons, fetched) => {
      const net = fakeFetch();
      const beacon = fakeBeacon(() => answer);
      launcherRequests(net.fetch, id, beacon.sendBeacon).close();
      expect(beacon.sent).toEqual(beacons);
      expect(net.sent.map((r) => `${r.method} ${r.path}`)).toEqual(fetched);
    },
  );

  it('number the pings and close signals in one count, so a late ping is told from a new one', () => {
    const net = fakeFetch();
    const beacon = fakeBeacon();
    const launcher = launcherRequests(net.fetch, id, beacon.sendBeacon);
    void launcher.ping();
    launcher.close();
    void launcher.ping();
    launcher.close();
    expect([
      ...net.sent.map((r) => `ping ${r.headers['X-Zarvel-Signal']}`),
      ...beacon.sent.map((b) => b.path),
    ]).toEqual(['ping 1', 'ping 3', 'close?signal=2', 'close?signal=4']);
  });

  it('send a save as a beacon naming its page and number, its body of the saved type', async () => {
    const beacons = fakeBeacon();
    const launcher = launcherRequests(fakeFetch().fetch, id, beacons.sendBeacon);
    expect(launcher.beaconSave({ text: '{"n":1}', sequence: 12 })).toBe(true);
    const [beacon] = beacons.sent;
    expect(beacon!.path).toBe(`progress?page=${id}&save=12`);
    expect(beacon!.body).toBeInstanceOf(Blob);
    const body = beacon!.body as Blob;
    expect([body.type, await body.text()]).toEqual(['application/json', '{"n":1}']);
  });

  it.each<[string, BeaconAnswer | undefined]>([
    ['refuses it', 'refuses'],
    ['throws', 'throws'],
    ['has no beacons', undefined],
  ])('tell a save beacon unsent when the browser %s, and fetch nothing', (_case, answer) => {
    const net = fakeFetch();
    const sendBeacon = answer && fakeBeacon(() => answer).sendBeacon;
    const launcher = launcherRequests(net.fetch, id, sendBeacon);
    expect(launcher.beaconSave({ text: '{}', sequence: 1 })).toBe(false);
    expect(net.sent).toEqual([]);
  });

  it('give each page load 32 lower-case hex digits of its own', () => {
    const bytes = Uint8Array.from({ length: 16 }, (_, i) => i * 17);
    expect(newPageId((into) => (into.set(bytes), into))).toBe('00112233445566778899aabbccddeeff');
  });
});
