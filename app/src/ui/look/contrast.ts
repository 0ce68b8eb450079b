import { contrastPalette } from './contrastPalette';
import { palette } from './palette';

/** Where the system asks for more contrast than the brand's palette gives. */
export const moreContrast = '@media (prefers-contrast: more)';

/** The palette's colours that more contrast darkens, each with its darker tone. */
export const darkerTones: Readonly<Record<string, string>> = {
  [palette.teal]: contrastPalette.teal,
  [palette.slate]: contrastPalette.slate,
  [palette.alertRed]: contrastPalette.alertRed,
};

type ColourProperty = 'color' | 'bgcolor' | 'borderColor' | 'fill';

/**
 * A colour as a style property: the palette's colour itself, and where more contrast is asked
 * for, its darker tone, if it has one.
 */
export function tonedSx(property: ColourProperty, colour: string) {
  const tone = darkerTones[colour];
  return tone === undefined
    ? { [property]: colour }
    : { [property]: colour, [moreContrast]: { [property]: tone } };
}
