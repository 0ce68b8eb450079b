// What the page shell, the page and the launcher agree on: the launcher's routes under the start
// address, the headers and statuses of its progress protocol, and the shell's signals to the page.

/** The launcher's routes, relative to the start address. */
export const routes = { progress: 'progress', ping: 'ping', close: 'close' } as const;

/** Names the page load on each request, so that only the newest page saves. */
export const pageIdHeader = 'X-Zarvel-Page';
/** Numbers a page load's saves, from 1 up, so that an older save never replaces a newer one. */
export const saveSequenceHeader = 'X-Zarvel-Save';
/**
 * A save sent as a beacon, which cannot set headers, names its page and its number in the query
 * instead: "progress?page=ID&save=N". The launcher refuses one whose query and headers differ.
 */
export const saveQuery = { page: 'page', save: 'save' } as const;
/**
 * Numbers a page load's pings and close signals in one count, from 1 up: a ping sent before the
 * close signal but arriving after it does not keep the launcher. A close signal sent as a beacon
 * carries its number in the query instead: "close?signal=N".
 */
export const signalHeader = 'X-Zarvel-Signal';
export const signalQuery = 'signal';

/** The launcher's answers that the shell acts on. */
export const replyStatus = {
  /** Another page of the launcher saves now: this page's save or ping is refused. */
  takenOver: 409,
  /** The progress could not be read for now; asked again after `retryMs`. */
  tryAgain: 503,
} as const;
/** How long the shell waits before asking again after `tryAgain` (the launcher's Retry-After). */
export const retryMs = 1000;

/** The event the page fires on the window once it has drawn its first frame. */
export const firstFrameEvent = 'zarvel-first-frame';

/**
 * The custom property on the root element that holds the height of the save-failure line while
 * it shows (e.g. "50px"); unset while it is hidden.
 */
export const saveBannerHeightProperty = '--save-banner-height';
