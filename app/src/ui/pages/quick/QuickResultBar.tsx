/** Placeholder until the quick entry's result bar is built. */
export function QuickResultBar() {
  return null;
}
