import type { EmotionCache } from '@emotion/cache';

/**
 * The style rules a drawing inserts through the style runtime, in the order it inserts them:
 * those of the cache's own sheet under the names they were inserted by, and each page-wide
 * (global) style's rules apart.
 */
export interface PrebuiltSheet {
  names: string[];
  rules: string;
  globals: { name: string; rules: string }[];
}

export const emptySheet: PrebuiltSheet = { names: [], rules: '', globals: [] };

/**
 * Has the cache record what it inserts into the sheet instead of inserting it; a recorder of
 * what a drawing needs, for a sheet written ahead of it.
 */
export function recordInserts(cache: EmotionCache): PrebuiltSheet {
  const recorded: PrebuiltSheet = { names: [], rules: '', globals: [] };
  const insert = cache.insert;
  cache.insert = (selector, serialized, sheet, shouldCache) => {
    const rules: string[] = [];
    const recorder = { insert: (rule: string) => void rules.push(rule) };
    insert.call(cache, selector, serialized, recorder as typeof sheet, shouldCache);
    if (sheet === cache.sheet) {
      if (shouldCache) recorded.names.push(serialized.name);
      recorded.rules += rules.join('');
    } else {
      recorded.globals.push({ name: serialized.name, rules: rules.join('') });
    }
    return undefined;
  };
  return recorded;
}

function styleElement(document: Document, tag: string, rules: string): HTMLStyleElement {
  const style = document.createElement('style');
  style.setAttribute('data-emotion', tag);
  style.textContent = rules;
  return style;
}

/**
 * Puts a sheet written ahead into the document's head for a cache of the key to take up: made
 * after this, the cache counts those names as inserted, and each global style finds its rules,
 * so drawing what the sheet was written for inserts no rule at run time. The browser parses the
 * sheet as one text, far cheaper than the runtime's compile and insertion of each rule.
 */
export function placePrebuiltSheet(document: Document, key: string, sheet: PrebuiltSheet): void {
  const styles = sheet.globals.map((global) =>
    styleElement(document, `${key}-global ${global.name}`, global.rules),
  );
  if (sheet.names.length > 0) {
    styles.push(styleElement(document, `${key} ${sheet.names.join(' ')}`, sheet.rules));
  }
  document.head.append(...styles);
}
