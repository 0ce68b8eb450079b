import type { ReactNode } from 'react';

/** A run laid out left to right inside the page, so a minus sign stands left of the digits. */
export function LtrText({ children }: { children: ReactNode }) {
  return <bdi dir="ltr">{children}</bdi>;
}
