import Box from '@mui/material/Box';

/** The standard empty space between blocks. */
export const gapSize = 14;

export function Gap({ size = gapSize }: { size?: number }) {
  return <Box aria-hidden sx={{ height: `${size}px`, flexShrink: 0 }} />;
}
