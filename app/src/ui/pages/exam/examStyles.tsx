import { forcedColors } from '../../look/forcedColors';
import { palette } from '../../look/palette';
import { HoistedStyles } from '../../look/HoistedStyles';

/** The classes of the exam page's plain parts. */
export const examClass = {
  option: 'zv-option',
  chosen: 'zv-option-chosen',
  check: 'zv-option-check',
  icon: 'zv-icon',
  track: 'zv-progress',
  bar: 'zv-progress-bar',
} as const;

const option = `.${examClass.option}`;
const chosen = `${option}.${examClass.chosen}`;

// The toolkit's button and progress bar as they look here, without the style runtime that a
// tap would run for each tile it changes. The tiles keep the toolkit's class names that the
// page-wide forced-colour rules look for (the icon's colour, the bar's fill).
// The toolkit's tint of the bar's colour for the track.
const trackTint = 'rgb(158, 210, 212)';

const styleSheet = `
${option}{position:relative;box-sizing:border-box;-webkit-tap-highlight-color:transparent;outline:0;border:0;margin:0 0 8px;cursor:pointer;user-select:none;vertical-align:middle;appearance:none;text-decoration:none;color:inherit;width:100%;border-radius:14px;display:flex;align-items:center;gap:16px;min-height:56px;padding:8px 16px;text-align:start;justify-content:flex-start;background-color:${palette.paper}}
${chosen}{background-color:${palette.mint}}
${option}:focus-visible{outline:2px solid ${palette.sea};outline-offset:2px}
.${examClass.check}{display:flex;color:${palette.teal}}
.${examClass.icon}{user-select:none;width:1em;height:1em;display:inline-block;flex-shrink:0;transition:fill 200ms cubic-bezier(0.4, 0, 0.2, 1);fill:currentColor;font-size:1.5rem}
.${examClass.track}{position:relative;overflow:hidden;display:block;height:4px;z-index:0;background-color:${trackTint}}
.${examClass.bar}{width:100%;position:absolute;right:0;bottom:0;top:0;transform-origin:right center;background-color:${palette.teal};transition:transform 0.4s linear}
@media print{${option},.${examClass.track}{print-color-adjust:exact}}
${forcedColors}{${option}{border:1px solid ButtonText}${chosen},${chosen}:hover,${chosen}:focus-visible{forced-color-adjust:none;background-color:Highlight;border-color:Highlight;color:HighlightText}${chosen} *{forced-color-adjust:none;color:HighlightText !important}}
`.replace(/\n/g, '');

/** The exam page's style sheet. */
export function ExamStyles() {
  return <HoistedStyles name="zarvel-exam" rules={styleSheet} />;
}
