import type { ReactNode } from 'react';

/** Placeholder until the link button is built: a text button with an icon that opens an address. */
export function LinkButton(_props: {
  label: string;
  icon: ReactNode;
  address: string;
  fullWidth?: boolean;
}) {
  return null;
}
