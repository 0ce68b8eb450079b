// The oldest browsers the page runs in: Chrome and Edge 109 (the last of Windows 7 and 8.1) and
// Firefox ESR 115. The build lowers newer syntax to them; it cannot lower a newer built-in that a
// library calls, so the built scripts are searched for those.

/** The oldest versions of the engines the page runs in; Edge goes with Chrome's engine. */
export const oldestEngines = { chrome: 109, firefox: 115 } as const;

/** The build's targets. */
export const buildTargets = [
  'es2022',
  `chrome${oldestEngines.chrome}`,
  `edge${oldestEngines.chrome}`,
  `firefox${oldestEngines.firefox}`,
];

export type Engines = { readonly [engine in keyof typeof oldestEngines]: number };

export interface NewerBuiltIn extends Engines {
  /** The built-in as it is written in a script. */
  name: string;
  /** How a call of it reads; the name as a member, by default. */
  pattern?: RegExp;
}

// Built-ins of recent years, with the first versions that have them (Infinity: none yet). Methods
// of instances are found by their name as a member call; their names are rare enough not to stand
// for anything else. Older ones (`at`, `findLast`, `Object.hasOwn`, `structuredClone`) are in
// every target.
export const recentBuiltIns: readonly NewerBuiltIn[] = [
  { name: 'Array.prototype.toSorted', chrome: 110, firefox: 115, pattern: /\.toSorted\(/ },
  { name: 'Array.prototype.toReversed', chrome: 110, firefox: 115, pattern: /\.toReversed\(/ },
  { name: 'Array.prototype.toSpliced', chrome: 110, firefox: 115, pattern: /\.toSpliced\(/ },
  { name: 'String.prototype.isWellFormed', chrome: 111, firefox: 119, pattern: /\.isWellFormed\(/ },
  { name: 'String.prototype.toWellFormed', chrome: 111, firefox: 119, pattern: /\.toWellFormed\(/ },
  { name: 'ArrayBuffer resizing', chrome: 111, firefox: 128, pattern: /\bmaxByteLength\b/ },
  {
    name: 'ArrayBuffer.prototype.transferToFixedLength',
    chrome: 114,
    firefox: 122,
    pattern: /\.transferToFixedLength\(/,
  },
  { name: 'JSON.rawJSON', chrome: 114, firefox: 135 },
  { name: 'Object.groupBy', chrome: 117, firefox: 119 },
  { name: 'Map.groupBy', chrome: 117, firefox: 119 },
  { name: 'Promise.withResolvers', chrome: 119, firefox: 121 },
  { name: 'Array.fromAsync', chrome: 121, firefox: 115 },
  ...['union', 'intersection', 'difference', 'symmetricDifference'].map((method) => ({
    name: `Set.prototype.${method}`,
    chrome: 122,
    firefox: 127,
    // Called with a set: `.union(new Set(...))` or `.union(other)`, never on a string.
    pattern: new RegExp(`\\.${method}\\(`),
  })),
  ...['isSubsetOf', 'isSupersetOf', 'isDisjointFrom'].map((method) => ({
    name: `Set.prototype.${method}`,
    chrome: 122,
    firefox: 127,
    pattern: new RegExp(`\\.${method}\\(`),
  })),
  {
    name: 'Iterator helpers',
    chrome: 122,
    firefox: 131,
    pattern: /\bIterator\.(from|prototype)\b/,
  },
  { name: 'Intl.Segmenter', chrome: 87, firefox: 125 },
  { name: 'Promise.try', chrome: 128, firefox: 134 },
  { name: 'Intl.DurationFormat', chrome: 129, firefox: 136 },
  { name: 'DisposableStack', chrome: 134, firefox: 134, pattern: /\b(Async)?DisposableStack\b/ },
  {
    name: 'Float16Array',
    chrome: 135,
    firefox: 129,
    pattern: /\bFloat16Array\b|\bMath\.f16round\b/,
  },
  { name: 'RegExp.escape', chrome: 136, firefox: 134 },
  { name: 'Error.isError', chrome: 134, firefox: 138 },
  {
    name: 'Uint8Array base64 and hex',
    chrome: 140,
    firefox: 133,
    pattern: /\bUint8Array\.from(Base64|Hex)\b|\.(toBase64|toHex|setFromBase64|setFromHex)\(/,
  },
  { name: 'Math.sumPrecise', chrome: Infinity, firefox: 137 },
  { name: 'Atomics.waitAsync', chrome: 87, firefox: 145 },
  { name: 'Temporal', chrome: Infinity, firefox: 139, pattern: /\bTemporal\.[A-Z]/ },
];

function patternOf(builtIn: NewerBuiltIn): RegExp {
  return builtIn.pattern ?? new RegExp(`\\b${builtIn.name.replace('.', '\\.')}\\b`);
}

/** A built-in of the list that one of the targets lacks, found in a script. */
export interface Finding {
  name: string;
  /** The text around it. */
  context: string;
}

/** Whether one of the engines lacks the built-in. */
export function lacks(engines: Engines, builtIn: NewerBuiltIn): boolean {
  return builtIn.chrome > engines.chrome || builtIn.firefox > engines.firefox;
}

/** The built-ins that one of the engines lacks and the script's text calls, each once. */
export function findNewerBuiltIns(code: string, engines: Engines = oldestEngines): Finding[] {
  const findings: Finding[] = [];
  for (const builtIn of recentBuiltIns) {
    if (!lacks(engines, builtIn)) continue;
    const match = patternOf(builtIn).exec(code);
    if (match === null) continue;
    const context = code.slice(Math.max(0, match.index - 40), match.index + match[0].length + 40);
    findings.push({ name: builtIn.name, context });
  }
  return findings;
}
