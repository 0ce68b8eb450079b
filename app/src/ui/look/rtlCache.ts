import createCache from '@emotion/cache';
import { prefixer } from 'stylis';
import { rtlPlugin } from './rtlPlugin';

/** The key of the page's style cache: its class names and style elements carry it. */
export const rtlCacheKey = 'muirtl';

/**
 * Emotion cache that mirrors every style for the right-to-left page; its style elements go into
 * the container (the document's head by default).
 */
export function createRtlCache(container?: HTMLElement) {
  // Mirrored first, so that the prefixer copies the mirrored declarations.
  return createCache({ key: rtlCacheKey, stylisPlugins: [rtlPlugin, prefixer], container });
}
