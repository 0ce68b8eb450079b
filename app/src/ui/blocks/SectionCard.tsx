import Box from '@mui/material/Box';
import type { SxProps, Theme } from '@mui/material/styles';
import type { ReactNode } from 'react';
import { palette } from '../look/palette';
import { tints } from '../look/tints';

export interface SectionCardProps {
  /** White for ordinary cards, ink for the dark ones. */
  fill?: string;
  role?: string;
  'aria-label'?: string;
  sx?: SxProps<Theme>;
  children: ReactNode;
}

/** A rounded card whose children stand in a column across its whole inner width. */
export function SectionCard({ fill = palette.white, sx, children, ...aria }: SectionCardProps) {
  return (
    <Box
      {...aria}
      sx={[
        {
          bgcolor: fill,
          borderRadius: '22px',
          border: `1px solid ${tints.cardBorder}`,
          p: '18px',
          mb: '14px',
          display: 'flex',
          flexDirection: 'column',
          alignItems: 'stretch',
        },
        ...(Array.isArray(sx) ? sx : [sx]),
      ]}
    >
      {children}
    </Box>
  );
}
