import { darkerTones, moreContrast } from '../../look/contrast';
import { forcedColors } from '../../look/forcedColors';
import { palette } from '../../look/palette';
import { HoistedStyles } from '../../look/HoistedStyles';

/** The classes of the subjects' bars on the report. */
export const reportClass = {
  track: 'zv-bar-track',
  fill: 'zv-bar-fill',
  tealFill: 'zv-bar-teal',
  redFill: 'zv-bar-red',
} as const;

const fillOf = (colour: string) => `background-color:${colour}`;

// Drawn again with every figure of the report: plain rules, not the toolkit's style runtime.
const styleSheet = `
.${reportClass.track}{height:7px;border-radius:5px;background-color:${palette.paper};overflow:hidden}
.${reportClass.fill}{height:100%;border-radius:5px}
.${reportClass.tealFill}{${fillOf(palette.teal)}}
.${reportClass.redFill}{${fillOf(palette.alertRed)}}
${moreContrast}{.${reportClass.tealFill}{${fillOf(darkerTones[palette.teal]!)}}.${reportClass.redFill}{${fillOf(darkerTones[palette.alertRed]!)}}}
${forcedColors}{.${reportClass.track}{border:1px solid CanvasText}.${reportClass.fill}{forced-color-adjust:none;background-color:Highlight}}
`.replace(/\n/g, '');

/** The report's style sheet. */
export function ReportStyles() {
  return <HoistedStyles name="zarvel-report" rules={styleSheet} />;
}
