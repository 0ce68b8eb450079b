/** The standard empty space between blocks. */
export const gapSize = 14;

export function Gap({ size = gapSize }: { size?: number }) {
  return <div aria-hidden style={{ height: size, flexShrink: 0 }} />;
}
