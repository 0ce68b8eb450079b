import { palette } from './palette';

/** A clear outline on the control the keyboard has reached. */
export const focusRing = {
  '&.Mui-focusVisible': { outline: `2px solid ${palette.sea}`, outlineOffset: '2px' },
} as const;
