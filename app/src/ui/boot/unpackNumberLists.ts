// Plain arrays again: the model expects ordinary arrays. Filled by index, which is several times
// faster than Array.from or slice on a typed array.
function toList(packed: Float64Array): number[] {
  const list = new Array<number>(packed.length);
  for (let i = 0; i < packed.length; i++) list[i] = packed[i]!;
  return list;
}

/**
 * Undoes packNumberLists in place: every `Float64Array` becomes a plain array of its numbers.
 * JSON has no typed arrays, so each one found stood for a list of numbers.
 */
export function unpackNumberLists(value: unknown): unknown {
  if (value instanceof Float64Array) return toList(value);
  if (Array.isArray(value)) {
    for (let i = 0; i < value.length; i++) value[i] = unpackNumberLists(value[i]);
  } else if (value !== null && typeof value === 'object') {
    const record = value as Record<string, unknown>;
    for (const key of Object.keys(record)) record[key] = unpackNumberLists(record[key]);
  }
  return value;
}
