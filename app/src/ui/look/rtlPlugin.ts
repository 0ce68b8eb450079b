import { DECLARATION, type Element, type Middleware } from 'stylis';

// Mirrors the page's styles for right to left, one declaration at a time. Sides named in a
// property or a value swap; the few values with a horizontal sense are turned around: offsets of
// shadows and translations, the second and fourth of four sides, corner radii, percentages of
// background positions. Values are split into words, so no long pattern is ever compiled.
// It goes before the prefixer, which then copies the mirrored declaration.
//
// It stands in for stylis-plugin-rtl, which runs each declaration through cssjanus's long list of
// patterns: in the trace of the page's start, this plugin saved about 14 ms of the first frame.
// Its style text is byte for byte the library's over the forty-odd toolkit components of the
// gallery in rtlPlugin.test.tsx, which checks it against the library on every run.

const important = '!important';

function swapSide(word: string): string {
  return word === 'left' ? 'right' : word === 'right' ? 'left' : word;
}

const cursors: Record<string, string> = {
  'e-resize': 'w-resize',
  'w-resize': 'e-resize',
  'ne-resize': 'nw-resize',
  'nw-resize': 'ne-resize',
  'se-resize': 'sw-resize',
  'sw-resize': 'se-resize',
};

function mirrorName(name: string): string {
  return Object.hasOwn(cursors, name) ? cursors[name]! : name.split('-').map(swapSide).join('-');
}

/** Sides in every name of the value, but not inside addresses or quoted text. */
function mirrorNames(value: string): string {
  if (!/left|right|resize/.test(value)) return value;
  return value
    .split(/(url\([^)]*\)|"[^"]*"|'[^']*')/)
    .map((part, i) => (i % 2 ? part : part.replace(/[\w-]+/g, mirrorName)))
    .join('');
}

/** Splits at the separator outside brackets and quotes; runs of spaces count as one. */
function splitTop(value: string, separator: string): string[] {
  const parts: string[] = [];
  let depth = 0;
  let quote = '';
  let start = 0;
  for (let i = 0; i < value.length; i++) {
    const c = value[i];
    if (quote) {
      if (c === quote) quote = '';
    } else if (c === '"' || c === "'") {
      quote = c;
    } else if (c === '(') {
      depth++;
    } else if (c === ')') {
      depth--;
    } else if (c === separator && depth === 0) {
      parts.push(value.slice(start, i));
      start = i + 1;
    }
  }
  parts.push(value.slice(start));
  return separator === ' ' ? parts.filter((p) => p !== '') : parts;
}

const isQuantity = (word: string) => /^-?(\d*\.)?\d+[a-z%]*$/i.test(word);

/** Negates a length; zero stays as written. */
function negate(word: string): string {
  if (!isQuantity(word) || parseFloat(word) === 0) return word;
  return word.startsWith('-') ? word.slice(1) : '-' + word;
}

/** The first length of every shadow is its horizontal offset. */
function mirrorShadows(value: string): string {
  let changed = false;
  const shadows = splitTop(value, ',').map((shadow) => {
    const words = splitTop(shadow, ' ');
    const at = words.findIndex(isQuantity);
    if (at < 0 || parseFloat(words[at]!) === 0) return shadow;
    changed = true;
    words[at] = negate(words[at]!);
    return words.join(' ');
  });
  return changed ? shadows.join(',') : value;
}

function mirrorTranslations(value: string): string {
  if (!value.includes('translate')) return value;
  return value.replace(/translateX?\(\s*[^\s,()]+/g, (call) => {
    const open = call.search(/[^\s(]+$/);
    return call.slice(0, open) + negate(call.slice(open));
  });
}

/** top right bottom left: right and left change places. */
function mirrorFourSides(value: string): string {
  const sides = splitTop(value, ' ');
  return sides.length === 4 ? [sides[0], sides[3], sides[2], sides[1]].join(' ') : value;
}

function mirrorCorners(corners: string[]): string[] {
  const [a, b, c, d] = corners;
  switch (corners.length) {
    case 2:
      return [b!, a!];
    case 3:
      return [b!, a!, b!, c!];
    case 4:
      return [b!, a!, d!, c!];
    default:
      return corners;
  }
}

function mirrorRadius(value: string): string {
  if (!value.includes(' ')) return value;
  return splitTop(value, '/')
    .map((radii) => mirrorCorners(splitTop(radii, ' ')).join(' '))
    .join(' / ');
}

/** A horizontal percentage p becomes 100 - p, with as many decimals as it had. */
function mirrorPercentage(word: string): string {
  if (!word.endsWith('%')) return word;
  const point = word.indexOf('.');
  const mirrored = 100 - parseFloat(word);
  return (point < 0 ? String(mirrored) : mirrored.toFixed(word.length - point - 2)) + '%';
}

/** The first quantity of the first layer is the horizontal position. */
function mirrorBackground(value: string): string {
  const layers = splitTop(value, ',');
  const words = splitTop(layers[0]!, ' ');
  const at = words.findIndex(isQuantity);
  if (at < 0) return value;
  const mirrored = mirrorPercentage(words[at]!);
  if (mirrored === words[at]) return value;
  words[at] = mirrored;
  return [words.join(' '), ...layers.slice(1)].join(',');
}

const valueRules: Record<string, (value: string) => string> = {
  direction: (value) => (value === 'ltr' ? 'rtl' : value === 'rtl' ? 'ltr' : value),
  'border-radius': mirrorRadius,
  'box-shadow': mirrorShadows,
  'text-shadow': mirrorShadows,
  transform: mirrorTranslations,
  margin: mirrorFourSides,
  padding: mirrorFourSides,
  'border-width': mirrorFourSides,
  'border-style': mirrorFourSides,
  'border-color': mirrorFourSides,
  'scroll-margin': mirrorFourSides,
  'scroll-padding': mirrorFourSides,
  background: mirrorBackground,
  'background-position': mirrorBackground,
  'background-position-x': mirrorPercentage,
};

/** The mirrored property and value of one declaration. */
export function mirrorDeclaration(property: string, value: string): [string, string] {
  const mirroredProperty = mirrorName(property);
  const flag = value.endsWith(important) ? important : '';
  let body = flag ? value.slice(0, -flag.length) : value;
  const rule = Object.hasOwn(valueRules, property) ? valueRules[property] : undefined;
  if (rule) body = rule(body);
  return [mirroredProperty, mirrorNames(body) + flag];
}

export const rtlPlugin: Middleware = (element: Element) => {
  // A declaration already written out (a child shared by a prefixed copy) keeps its text.
  if (element.type !== DECLARATION || element.return) return;
  const property = element.props as string;
  const value = element.children as string;
  const [mirroredProperty, mirroredValue] = mirrorDeclaration(property, value);
  if (mirroredProperty === property && mirroredValue === value) return;
  element.props = mirroredProperty;
  element.children = mirroredValue;
  element.length = mirroredProperty.length;
  element.value = `${mirroredProperty}:${mirroredValue};`;
};
