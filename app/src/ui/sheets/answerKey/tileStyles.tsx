import { palette } from '../../look/palette';
import { HoistedStyles } from '../../look/HoistedStyles';

/** The classes of a tile's parts. */
export const tileClass = {
  tile: 'zv-key-tile',
  heading: 'zv-key-heading',
  header: 'zv-key-header',
  headerText: 'zv-key-header-text',
  icon: 'zv-key-icon',
  chevron: 'zv-key-chevron',
  body: 'zv-key-body',
} as const;

const ease = 'cubic-bezier(0.4, 0, 0.2, 1)';

// The look of the toolkit's expandable tile, without its runtime: the tiles are many, and the
// sheet opens with a dozen of them.
const styleSheet = `
.${tileClass.tile}{position:relative;background-color:${palette.white};border-bottom:1px solid ${palette.paper};overflow-anchor:none}
.${tileClass.heading}{all:unset}
.${tileClass.header}{display:flex;align-items:center;justify-content:center;position:relative;box-sizing:border-box;width:100%;min-height:48px;margin:0;padding:0 16px;border:0;border-radius:0;background-color:transparent;color:inherit;font:inherit;letter-spacing:inherit;text-align:center;cursor:pointer;user-select:none;vertical-align:middle;appearance:none;text-decoration:none;outline:0;-webkit-tap-highlight-color:transparent;transition:min-height 150ms ${ease},background-color 150ms ${ease}}
.${tileClass.header}:focus-visible{background-color:rgba(0,0,0,0.12)}
.${tileClass.headerText}{display:flex;flex-grow:1;margin:12px 0;text-align:start}
.${tileClass.icon}{display:flex;color:rgba(0,0,0,0.54);transform:rotate(0deg);transition:transform 150ms ${ease}}
.${tileClass.header}[aria-expanded="true"] .${tileClass.icon}{transform:rotate(180deg)}
.${tileClass.chevron}{width:1em;height:1em;font-size:1.5rem;flex-shrink:0;fill:currentColor;color:${palette.ink};user-select:none;transition:fill 200ms ${ease}}
.${tileClass.body}{display:flex;flex-direction:column;align-items:stretch;padding:16px}
@media (forced-colors:active){.${tileClass.tile} .${tileClass.header}:focus-visible{outline-offset:-4px !important}.${tileClass.chevron}{color:inherit}}
`.replace(/\n/g, '');

/** The tiles' style sheet. */
export function TileStyles() {
  return <HoistedStyles name="zarvel-answer-key" rules={styleSheet} />;
}
