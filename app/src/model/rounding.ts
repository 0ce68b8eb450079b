/** Nearest integer, halves away from zero (Math.round sends −2.5 to −2). */
export function roundHalfAway(value: number): number {
  if (!Number.isFinite(value)) {
    throw new RangeError(`cannot round ${value}`);
  }
  const rounded = value < 0 ? -Math.round(-value) : Math.round(value);
  // Small negatives would give −0, which is a different key in equality checks.
  return rounded === 0 ? 0 : rounded;
}

/** Integer division truncating toward zero. */
export function divTrunc(dividend: number, divisor: number): number {
  return Math.trunc(dividend / divisor);
}

export function clamp(value: number, low: number, high: number): number {
  return Math.min(Math.max(value, low), high);
}
