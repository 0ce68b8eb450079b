import { Gap } from '../../blocks/Gap';
import { LtrText } from '../../blocks/LtrText';
import { SectionCard } from '../../blocks/SectionCard';
import { Text } from '../../blocks/Text';
import { percentText } from '../../format';
import { palette } from '../../look/palette';
import { useScreenState, useScreenValue } from '../../screenContext';
import { report } from '../../../texts';
import { ReportStyles, reportClass } from './reportStyles';

const BAR_GAP = 6;

const headRowStyle = { display: 'flex', alignItems: 'baseline' } as const;
const nameStyle = { flex: '1 1 0', minWidth: 0 } as const;
const percentStyle = { flexShrink: 0 } as const;
const fillClass = {
  [palette.teal]: `${reportClass.fill} ${reportClass.tealFill}`,
  [palette.alertRed]: `${reportClass.fill} ${reportClass.redFill}`,
};

/** Each subject's percentage, red when below zero, over a bar filled to its absolute value. */
export function SubjectPerformance() {
  const { data, quick } = useScreenState();
  // The sheet changes in place; its revision tells when.
  useScreenValue((s) => s.quick.revision);
  const scoreSheet = quick.scoreSheet;
  return (
    <SectionCard>
      <ReportStyles />
      <Text size={20} component="h2">
        {report.subjectsTitle}
      </Text>
      <Gap />
      {data.subjects.map((name, s) => {
        const percent = scoreSheet.subjectPercent(s);
        const color = percent < 0 ? palette.alertRed : palette.teal;
        return (
          <div key={s} role="group" aria-label={name}>
            <div style={headRowStyle}>
              <Text size={14} style={nameStyle}>
                {name}
              </Text>
              <Text size={14} color={color} component="span" style={percentStyle}>
                <LtrText>{percentText(percent)}</LtrText>
              </Text>
            </div>
            <Gap size={BAR_GAP} />
            {/* The percentage beside it says the same; the bar is only drawn. */}
            <div aria-hidden className={reportClass.track}>
              <div
                // The width is set on the element: as a style rule, every new width would add a
                // rule to the page's sheets, and every added rule restyles the whole page.
                style={{ width: `${Math.min(Math.abs(percent), 100)}%` }}
                className={fillClass[color]}
              />
            </div>
            <Gap />
          </div>
        );
      })}
    </SectionCard>
  );
}
