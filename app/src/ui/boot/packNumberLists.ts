/** Number lists at least this long travel as buffers; shorter ones clone as cheaply. */
export const shortestPackedList = 64;

// Number.isFinite takes no string for a number, and the engine runs this loop without leaving
// its built-ins, which a loop of this worker's cold code would not. JSON has no NaN, and a list
// holding an overflowed Infinity just stays as it is.
function isNumberList(value: readonly unknown[]): value is number[] {
  return value.length >= shortestPackedList && value.every(Number.isFinite);
}

/**
 * Replaces, in place, every list of numbers in the decoded JSON value that is long enough by a
 * `Float64Array` of the same numbers, and collects their buffers for transfer. A transferred
 * buffer costs the receiving thread nothing, where a cloned list is rebuilt number by number.
 * Keys keep their order, since values are replaced, not re-added.
 */
export function packNumberLists(value: unknown, buffers: ArrayBuffer[]): unknown {
  if (Array.isArray(value)) {
    if (isNumberList(value)) {
      const packed = new Float64Array(value);
      buffers.push(packed.buffer);
      return packed;
    }
    for (let i = 0; i < value.length; i++) value[i] = packNumberLists(value[i], buffers);
  } else if (value !== null && typeof value === 'object') {
    const record = value as Record<string, unknown>;
    for (const key of Object.keys(record)) record[key] = packNumberLists(record[key], buffers);
  }
  return value;
}
