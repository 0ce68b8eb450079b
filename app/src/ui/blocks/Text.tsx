import Typography from '@mui/material/Typography';
import type { SxProps, Theme } from '@mui/material/styles';
import type { ElementType, ReactNode } from 'react';
import { palette } from '../look/palette';
import { textSx, type Weight } from '../look/textStyle';
import type { TextSize } from '../look/typography';

export interface TextProps {
  size: TextSize;
  color?: string;
  weight?: Weight;
  align?: 'start' | 'center' | 'end';
  /** The element drawn, for headings and inline runs; a paragraph by default. */
  component?: ElementType;
  sx?: SxProps<Theme>;
  children: ReactNode;
}

/** A text that sets its own style: the page font, line height 1.65, weight 600 unless said. */
export function Text({
  size,
  color = palette.ink,
  weight,
  align,
  component = 'p',
  sx,
  children,
}: TextProps) {
  return (
    <Typography
      component={component}
      sx={[
        textSx(size, color, weight),
        align ? { textAlign: align } : {},
        ...(Array.isArray(sx) ? sx : [sx]),
      ]}
    >
      {children}
    </Typography>
  );
}
