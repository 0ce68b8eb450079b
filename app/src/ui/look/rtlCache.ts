import createCache from '@emotion/cache';
import { prefixer } from 'stylis';
import { rtlPlugin } from './rtlPlugin';

/** Emotion cache that mirrors every style for the right-to-left page. */
export function createRtlCache() {
  // Mirrored first, so that the prefixer copies the mirrored declarations.
  return createCache({ key: 'muirtl', stylisPlugins: [rtlPlugin, prefixer] });
}
