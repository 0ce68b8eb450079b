import { fontFamily, fontFile } from './typography';

// The font file is relative to the page, which lives under the launcher's random prefix. "block"
// rather than "swap": the shell preloads the file, so the wait is short, and Persian text does
// not reflow from a fallback face once the page is shown.
export const fontFaceCss = `@font-face {
  font-family: '${fontFamily}';
  src: url(${fontFile}) format('truetype');
  font-weight: 100 900;
  font-style: normal;
  font-display: block;
}`;
