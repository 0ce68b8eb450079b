/** 1 plus the number of entries strictly above the score, by binary search over an ascending list. */
export function rankOf(list: readonly number[], score: number): number {
  let lo = 0;
  let hi = list.length;
  while (lo < hi) {
    const mid = (lo + hi) >>> 1;
    if (list[mid] <= score) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return list.length - lo + 1;
}
