import Box from '@mui/material/Box';
import { logoAlt } from '../../texts';

export const logoFile = 'assets/assets/logo.png';

/** The institute's logo, 68 high with its aspect kept; the pages centre it. */
export function LogoImage() {
  return (
    <Box
      component="img"
      src={logoFile}
      alt={logoAlt}
      decoding="async"
      sx={{
        display: 'block',
        height: '68px',
        width: 'auto',
        aspectRatio: '3613 / 1720',
        mx: 'auto',
      }}
    />
  );
}
