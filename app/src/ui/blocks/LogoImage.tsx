import { logoClass } from '../look/blockStyles';
import { logoAlt } from '../../texts';

export const logoFile = 'assets/assets/logo.png';

/** The institute's logo, 68 high with its aspect kept; the pages centre it. */
export function LogoImage() {
  return (
    <img
      src={logoFile}
      alt={logoAlt}
      decoding="async"
      className={logoClass}
      style={{
        display: 'block',
        height: 68,
        width: 'auto',
        aspectRatio: '3613 / 1720',
        marginInline: 'auto',
      }}
    />
  );
}
