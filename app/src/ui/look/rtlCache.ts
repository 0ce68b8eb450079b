import createCache from '@emotion/cache';
import { prefixer } from 'stylis';
import { rtlPlugin } from './rtlPlugin';

/**
 * Emotion cache that mirrors every style for the right-to-left page; its style elements go into
 * the container (the document's head by default).
 */
export function createRtlCache(container?: HTMLElement) {
  // Mirrored first, so that the prefixer copies the mirrored declarations.
  return createCache({ key: 'muirtl', stylisPlugins: [rtlPlugin, prefixer], container });
}
