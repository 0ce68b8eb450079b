import { HoistedStyles } from '../../look/HoistedStyles';
import { palette } from '../../look/palette';

/** The classes of a bottom sheet's parts. */
export const sheetClass = {
  layer: 'zv-sheet-layer',
  backdrop: 'zv-sheet-backdrop',
  paper: 'zv-sheet-paper',
} as const;

// The window's height inside its safe area, above the save-failure line while it shows.
const BOTTOM = 'calc(env(safe-area-inset-bottom) + var(--save-banner-height, 0px))';
const AVAILABLE = `(100dvh - env(safe-area-inset-top) - ${BOTTOM})`;
/** Just out of the window below: the paper's own height and what stands under it. */
const BELOW = `translateY(calc(100% + ${BOTTOM}))`;

// The toolkit's durations and curves for a sheet entering and leaving the screen.
const entering = '225ms cubic-bezier(0, 0, 0.2, 1)';
const leaving = '195ms cubic-bezier(0.4, 0, 0.6, 1)';
const fading = (ms: number) => `${ms}ms cubic-bezier(0.4, 0, 0.2, 1)`;
const shadow =
  '0px 8px 10px -5px rgba(0,0,0,0.2),0px 16px 24px 2px rgba(0,0,0,0.14),0px 6px 30px 5px rgba(0,0,0,0.12)';

const { layer, backdrop, paper } = sheetClass;
// The look of the toolkit's modal bottom drawer (its layer, backdrop and paper at elevation 16),
// moved by animations that the style sheet owns, so that an opening forces no layout. Where less
// motion is asked for, the page's motionless rule stops them and the sheet is there at once.
const styleSheet = `
.${layer}{position:fixed;inset:0;z-index:1200}
.${backdrop}{position:fixed;inset:0;z-index:-1;display:flex;align-items:center;justify-content:center;background-color:rgba(0,0,0,0.5);-webkit-tap-highlight-color:transparent}
.${paper}{position:fixed;z-index:1200;top:auto;right:0;left:0;bottom:${BOTTOM};height:calc(0.9 * ${AVAILABLE});max-height:100%;max-width:640px;margin-right:auto;margin-left:auto;flex:1 0 auto;display:flex;flex-direction:column;overflow:hidden;outline:0;color:${palette.ink};background-color:${palette.white};border-top-left-radius:28px;border-top-right-radius:28px;box-shadow:${shadow}}
@keyframes zv-sheet-in{from{transform:${BELOW}}}
@keyframes zv-sheet-out{to{transform:${BELOW}}}
@keyframes zv-sheet-fade-in{from{opacity:0}}
@keyframes zv-sheet-fade-out{to{opacity:0}}
.${layer}[data-state="open"] .${paper}{animation:zv-sheet-in ${entering}}
.${layer}[data-state="closing"] .${paper}{animation:zv-sheet-out ${leaving} forwards}
.${layer}[data-state="open"] .${backdrop}{animation:zv-sheet-fade-in ${fading(225)}}
.${layer}[data-state="closing"] .${backdrop}{animation:zv-sheet-fade-out ${fading(195)} forwards}
.${layer}[data-state="closed"]{pointer-events:none}
.${layer}[data-state="closed"] .${paper}{transform:${BELOW};content-visibility:hidden}
.${layer}[data-state="closed"] .${backdrop}{opacity:0}
@supports not (content-visibility:hidden){.${layer}[data-state="closed"]{visibility:hidden}}
@media (forced-colors:active){.${paper}{border:2px solid CanvasText}}
`.replace(/\n/g, '');

/** The bottom sheets' style sheet. */
export function BottomSheetStyles() {
  return <HoistedStyles name="zarvel-bottom-sheet" rules={styleSheet} />;
}
