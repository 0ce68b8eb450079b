import {
  pageIdHeader,
  routes,
  saveQuery,
  saveSequenceHeader,
  signalHeader,
  signalQuery,
} from '../hostProtocol';
import type { Save } from './saveQueue';

/** The shell's requests to the launcher, each naming this page load. */
export interface LauncherRequests {
  /** The stored progress; reading it makes this page the one that saves. */
  readProgress(): Promise<Response>;
  saveProgress(save: Save): Promise<Response>;
  /** The save again as a beacon, which a quitting browser still sends; false if it refuses. */
  beaconSave(save: Save): boolean;
  ping(): Promise<Response>;
  /** The page goes away: the launcher may end soon unless a page shows up again. */
  close(): void;
}

/** `navigator.sendBeacon`: queues a POST that the browser sends even as it closes. */
export type SendBeacon = (path: string, body: string | Blob) => boolean;

export function launcherRequests(
  fetch: typeof globalThis.fetch,
  pageId: string,
  sendBeacon?: SendBeacon,
): LauncherRequests {
  const ours = { [pageIdHeader]: pageId };
  let signals = 0;
  // The launcher refuses a POST whose Origin is "null", which a request under the policy
  // "no-referrer" would carry: these name their origin whatever the document's policy. Kept
  // alive, they may finish after the page has gone.
  const post = (path: string, headers: Record<string, string>, body?: string) =>
    fetch(path, {
      method: 'POST',
      keepalive: true,
      referrerPolicy: 'same-origin',
      headers: { ...headers, ...ours },
      ...(body === undefined ? {} : { body }),
    });
  return {
    readProgress: () => fetch(routes.progress, { headers: ours }),
    saveProgress: ({ text, sequence }) =>
      post(
        routes.progress,
        { 'Content-Type': 'application/json', [saveSequenceHeader]: String(sequence) },
        text,
      ),
    // The body's type passes the launcher's rule for a save. A browser may refuse a beacon of a
    // type that a form could not send, by throwing or by returning false.
    beaconSave: ({ text, sequence }) => {
      const path = `${routes.progress}?${saveQuery.page}=${pageId}&${saveQuery.save}=${sequence}`;
      try {
        return sendBeacon?.(path, new Blob([text], { type: 'application/json' })) ?? false;
      } catch {
        return false;
      }
    },
    ping: () => fetch(routes.ping, { headers: { ...ours, [signalHeader]: String(++signals) } }),
    // A beacon, which carries no headers of its own, names the page in its body. Closing its
    // last window, Firefox sends the page's beacons and drops its other requests.
    close: () => {
      const path = `${routes.close}?${signalQuery}=${++signals}`;
      if (!sendBeacon?.(path, pageId)) void post(path, {}).catch(() => {});
    },
  };
}

/** A new page load's id: 32 lower-case hex digits. */
export function newPageId(random: (bytes: Uint8Array) => Uint8Array): string {
  return Array.from(random(new Uint8Array(16)), (byte) => byte.toString(16).padStart(2, '0')).join(
    '',
  );
}
