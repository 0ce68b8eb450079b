import type { SendBeacon } from '../launcherRequests';

/** How a fake browser answers `sendBeacon`: it takes the beacon, refuses it, or throws. */
export type BeaconAnswer = 'takes' | 'refuses' | 'throws';

// A sendBeacon that records each beacon it is given; a refused or thrown one is not recorded.
export function fakeBeacon(answer: (path: string) => BeaconAnswer = () => 'takes') {
  const sent: { path: string; body: string | Blob }[] = [];
  const sendBeacon: SendBeacon = (path, body) => {
    const given = answer(path);
    if (given === 'throws') throw new TypeError('sendBeacon refused the body type');
    if (given === 'refuses') return false;
    sent.push({ path, body });
    return true;
  };
  /** The paths of the beacons sent, in order. */
  const paths = () => sent.map((beacon) => beacon.path);
  return { sendBeacon, sent, paths };
}
