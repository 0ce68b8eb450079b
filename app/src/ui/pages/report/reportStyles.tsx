import { alpha } from '@mui/material/styles';
import { darkerTones, moreContrast } from '../../look/contrast';
import { forcedColors } from '../../look/forcedColors';
import { palette } from '../../look/palette';
import { HoistedStyles } from '../../look/HoistedStyles';

/** The classes of the report's outlook box and of the subjects' bars. */
export const reportClass = {
  outlook: 'zv-outlook',
  outlookPasses: 'zv-outlook-passes',
  outlookFails: 'zv-outlook-fails',
  track: 'zv-bar-track',
  fill: 'zv-bar-fill',
  tealFill: 'zv-bar-teal',
  redFill: 'zv-bar-red',
} as const;

/** The outlook box's tint: its colour, faint. */
const OUTLOOK_TINT = 0.07;

const fillOf = (colour: string) => `background-color:${colour}`;

// Drawn again with every figure of the report: plain rules, not the toolkit's style runtime.
const styleSheet = `
.${reportClass.outlook}{align-self:center;display:flex;flex-direction:column;align-items:center;text-align:center;border-radius:18px;padding:14px}
.${reportClass.outlookPasses}{${fillOf(alpha(palette.passGreen, OUTLOOK_TINT))}}
.${reportClass.outlookFails}{${fillOf(alpha(palette.failRust, OUTLOOK_TINT))}}
.${reportClass.track}{height:7px;border-radius:5px;background-color:${palette.paper};overflow:hidden}
.${reportClass.fill}{height:100%;border-radius:5px}
.${reportClass.tealFill}{${fillOf(palette.teal)}}
.${reportClass.redFill}{${fillOf(palette.alertRed)}}
${moreContrast}{.${reportClass.tealFill}{${fillOf(darkerTones[palette.teal]!)}}.${reportClass.redFill}{${fillOf(darkerTones[palette.alertRed]!)}}}
${forcedColors}{.${reportClass.outlook}{border:2px solid CanvasText}.${reportClass.track}{border:1px solid CanvasText}.${reportClass.fill}{forced-color-adjust:none;background-color:Highlight}}
`.replace(/\n/g, '');

/** The report's style sheet. */
export function ReportStyles() {
  return <HoistedStyles name="zarvel-report" rules={styleSheet} />;
}
