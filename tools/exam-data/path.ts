// How messages name a field: `years[0]["آزاد"].pools`, `links.site`, `bank[26][5]`.

/** The path of an object's member; a key that is not a plain name is quoted. */
export function member(path: string, key: string): string {
  if (/^[A-Za-z_][A-Za-z0-9_]*$/.test(key)) return path === '' ? key : `${path}.${key}`;
  return `${path}[${JSON.stringify(key)}]`;
}

/** The path of a list's element. */
export function element(path: string, index: number): string {
  return `${path}[${index}]`;
}
