import { createTheme, type Theme } from '@mui/material/styles';

/** Where the system asks for as little motion as possible. */
export const reducedMotionQuery = '(prefers-reduced-motion: reduce)';

const noDurations = {
  shortest: 0,
  shorter: 0,
  short: 0,
  standard: 0,
  complex: 0,
  enteringScreen: 0,
  leavingScreen: 0,
};

/**
 * The theme with nothing moving: the components' transitions take no time and animate nothing
 * (so a dialog or sheet is there at once, and gone at once), and no ripple spreads from a tap.
 */
export function withoutMotion(theme: Theme): Theme {
  return createTheme(theme, {
    transitions: { duration: noDurations, create: () => 'none' },
    components: { MuiButtonBase: { defaultProps: { disableRipple: true } } },
  });
}

/** Whatever the theme does not reach (an own keyframe, a transition set inline) stands still too. */
export const motionlessStyles = {
  [`@media ${reducedMotionQuery}`]: {
    '*, *::before, *::after': { animation: 'none !important', transition: 'none !important' },
  },
};
