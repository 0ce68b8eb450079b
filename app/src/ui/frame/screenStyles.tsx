import { palette } from '../look/palette';

/** The class of the single screen, and the one it adds while the page has a pinned footer. */
export const screenClass = 'zv-screen';
export const footedClass = 'zv-footed';
/** The class of the scrolling page area. */
export const pageAreaClass = 'zv-page-area';

/**
 * Below this window height the page's pinned footer would leave its fields too little room
 * (a 1280 × 720 window at 200 % is 360 high): there the whole screen scrolls, the footer with the
 * page, and only the top bar stays.
 */
export const shortWindowHeight = 480;

// The save-failure line, fixed over the window's bottom, gives its height in this property while
// it shows: the screen, the dialogs and the notice end above it, so it covers no control.
const savedLine = 'var(--save-banner-height, 0px)';
const topBarHeight = 56;

const styleSheet = [
  `.${screenClass}{height:100dvh;display:flex;flex-direction:column;` +
    `background-color:${palette.paper};padding-top:env(safe-area-inset-top);` +
    `padding-bottom:calc(env(safe-area-inset-bottom) + ${savedLine})}`,
  `.${pageAreaClass}{flex:1 1 0;min-height:0;overflow-y:auto;padding:16px}`,
  `@media (max-height:${shortWindowHeight - 0.02}px){` +
    `.${footedClass}{overflow-y:auto;scroll-padding-top:${topBarHeight}px;` +
    `scroll-padding-bottom:${savedLine}}` +
    `.${footedClass}>.${pageAreaClass}{flex:none;min-height:auto;overflow-y:visible}` +
    `.${footedClass}>header{position:sticky;top:0;z-index:2}}`,
  // The notice rises above the line, and above a focused control it would cover (the lift).
  `.${screenClass} .MuiSnackbar-root{margin-bottom:calc(${savedLine} + var(--notice-lift, 0px))}`,
  `.MuiDialog-container{height:calc(100% - ${savedLine})}`,
].join('');

/** The screen's layout rules, hoisted into the head once, whatever draws them. */
export function ScreenStyles() {
  return (
    <style href="zarvel-screen" precedence="default">
      {styleSheet}
    </style>
  );
}
