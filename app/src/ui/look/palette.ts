// The page's named colours; every page uses them by these names.
export const palette = {
  ink: '#073553',
  teal: '#008B90',
  paper: '#F2F7FA',
  gold: '#FFBC42',
  sea: '#06679C',
  mint: '#D5F6F2',
  answeredMint: '#ADEDE7',
  paleMint: '#DCF6F4',
  foam: '#ECF9F8',
  seafoam: '#95D8D1',
  passGreen: '#00684F',
  failRust: '#9A4122',
  slate: '#607D8B',
  alertRed: '#F44336',
  bannerInk: '#795100',
  bannerCream: '#FFF1CF',
  white: '#FFFFFF',
} as const;

export type PaletteName = keyof typeof palette;
