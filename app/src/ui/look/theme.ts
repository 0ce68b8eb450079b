import { createTheme } from '@mui/material/styles';
import { moreContrast } from './contrast';
import { contrastPalette } from './contrastPalette';
import { controlEdge, fieldEdge, forcedColors } from './forcedColors';
import { palette } from './palette';
import { persianLocale } from './persianLocale';
import { tonalScheme } from './tonalScheme';
import { fontFamily, fontWeight, lineHeight } from './typography';

// Roles fixed by the look (primary sea, secondary teal, white surfaces, paper background); the
// rest come from the tonal scheme generated from sea. The Persian locale gives the components'
// own labels (close, clear, no options) in Persian.
export const theme = createTheme(
  {
    direction: 'rtl',
    palette: {
      mode: 'light',
      primary: { main: palette.sea, contrastText: palette.white },
      secondary: { main: palette.teal, contrastText: palette.white },
      error: { main: palette.alertRed },
      success: { main: palette.passGreen },
      warning: { main: palette.gold },
      info: { main: tonalScheme.tertiary, contrastText: tonalScheme.onTertiary },
      background: { default: palette.paper, paper: palette.white },
      text: { primary: palette.ink, secondary: palette.slate },
      divider: tonalScheme.outlineVariant,
    },
    typography: {
      fontFamily,
      fontWeightLight: fontWeight.light,
      fontWeightRegular: fontWeight.normal,
      fontWeightMedium: fontWeight.normal,
      fontWeightBold: fontWeight.strong,
      allVariants: { lineHeight },
      button: { textTransform: 'none' },
    },
    components: {
      // Texts in the theme's secondary colour (slate): a field's label, a list item's second line.
      MuiFormLabel: {
        styleOverrides: { root: { [moreContrast]: { color: contrastPalette.slate } } },
      },
      MuiListItemText: {
        styleOverrides: { secondary: { [moreContrast]: { color: contrastPalette.slate } } },
      },
      // A field's label at rest and raised onto the field's top edge, placed in rem so that it
      // keeps its place beside a text that follows the reader's text size. Where the field is
      // drawn with a system edge, the raised label stands in a gap of the edge, as on a notch.
      MuiInputLabel: {
        styleOverrides: {
          outlined: {
            transform: 'translate(14px, 1rem) scale(1)',
            '&.MuiInputLabel-shrink': {
              transform: 'translate(14px, -0.5625rem) scale(0.75)',
              [forcedColors]: { backgroundColor: 'Canvas', paddingInline: '4px' },
            },
          },
        },
      },
      MuiButtonBase: { styleOverrides: { root: controlEdge } },
      MuiButton: {
        defaultProps: { disableElevation: true },
        styleOverrides: {
          contained: { minHeight: 52, borderRadius: 15, border: 'none' },
        },
      },
      // A field's text and the space above and below it in rem, so that the field grows with the
      // text size the reader has set and its raised label stays clear of the typed text.
      MuiAutocomplete: {
        styleOverrides: {
          root: {
            '& .MuiOutlinedInput-root': {
              paddingBlock: '0.5625rem',
              '& .MuiAutocomplete-input': { paddingBlock: '0.46875rem' },
            },
          },
        },
      },
      MuiOutlinedInput: {
        styleOverrides: {
          input: { paddingBlock: '1.03125rem' },
          root: {
            backgroundColor: palette.paper,
            borderRadius: 14,
            ...fieldEdge,
            '& .MuiOutlinedInput-notchedOutline, &:hover .MuiOutlinedInput-notchedOutline, &.Mui-focused .MuiOutlinedInput-notchedOutline, &.Mui-error .MuiOutlinedInput-notchedOutline':
              { border: 'none' },
          },
        },
      },
    },
  },
  persianLocale,
);
