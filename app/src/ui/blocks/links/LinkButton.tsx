import Button from '@mui/material/Button';
import type { ReactNode } from 'react';
import { rem } from '../../look/typography';
import { useScreenState } from '../../screenContext';

export interface LinkButtonProps {
  label: string;
  /** The leading icon; it is drawn 19 high. */
  icon: ReactNode;
  address: string;
  fullWidth?: boolean;
}

// The leading icon's size.
const buttonSx = { '& .MuiButton-startIcon > *:nth-of-type(1)': { fontSize: rem(19) } } as const;

/** A text button with a leading icon that opens one outside address. */
export function LinkButton({ label, icon, address, fullWidth = false }: LinkButtonProps) {
  const state = useScreenState();
  return (
    <Button
      startIcon={icon}
      fullWidth={fullWidth}
      onClick={() => state.openAddress(address)}
      sx={buttonSx}
    >
      {label}
    </Button>
  );
}
