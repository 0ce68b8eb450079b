import ArrowForward from '@mui/icons-material/ArrowForward';
import type { SvgIconComponent } from '@mui/icons-material';
import Box from '@mui/material/Box';
import ButtonBase from '@mui/material/ButtonBase';
import { useMemo } from 'react';
import { tonedSx } from '../look/contrast';
import { focusRingOf } from '../look/focusRing';
import { palette } from '../look/palette';
import { mirrored, textSx } from '../look/textStyle';
import { rem } from '../look/typography';

export interface MenuTileProps {
  title: string;
  subtitle: string;
  icon: SvgIconComponent;
  /** Icons with a sense of direction are drawn the other way round in right to left. */
  mirrorIcon?: boolean;
  fill: string;
  onClick: () => void;
}

// The tile's look but its fill, the same for every tile.
const tileSx = {
  display: 'flex',
  alignItems: 'center',
  justifyContent: 'flex-start',
  // The ripple takes the text colour; a button does not inherit the page font by itself.
  color: palette.white,
  fontFamily: 'inherit',
  borderRadius: '22px',
  // Keeps the ripple inside the rounded corners.
  overflow: 'hidden',
  mb: '14px',
  px: '18px',
  py: '30px',
  textAlign: 'start',
  ...focusRingOf({ color: palette.gold, width: 3 }),
} as const;
const iconSx = { fontSize: rem(34), color: palette.gold } as const;
const mirroredIconSx = [iconSx, mirrored];
const iconGapSx = { width: '16px', flexShrink: 0 } as const;
const textsSx = { flex: '1 1 0', minWidth: 0, display: 'flex', flexDirection: 'column' } as const;
const titleSx = textSx(20, palette.white);
const subtitleSx = textSx(13, palette.white);
const arrowSx = [{ color: palette.white }, mirrored];

/** A large coloured tile of the home menu: gold icon, white title and subtitle, an arrow on. */
export function MenuTile({
  title,
  subtitle,
  icon: Icon,
  mirrorIcon,
  fill,
  onClick,
}: MenuTileProps) {
  const sx = useMemo(() => [tonedSx('bgcolor', fill), tileSx], [fill]);
  return (
    <ButtonBase onClick={onClick} focusRipple sx={sx}>
      <Icon aria-hidden sx={mirrorIcon ? mirroredIconSx : iconSx} />
      <Box sx={iconGapSx} />
      <Box sx={textsSx}>
        <Box component="span" sx={titleSx}>
          {title}
        </Box>
        <Box component="span" sx={subtitleSx}>
          {subtitle}
        </Box>
      </Box>
      <ArrowForward aria-hidden sx={arrowSx} />
    </ButtonBase>
  );
}
