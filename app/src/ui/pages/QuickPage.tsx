import { percentText } from '../format';
import { useScreen } from '../screenContext';
import { ExplanationsCard } from './quick/ExplanationsCard';
import { SubjectCard } from './quick/SubjectCard';

/**
 * The quick entry: per subject the three counts, checked as they are typed. The live result is
 * its footer, pinned under the page.
 */
export function QuickPage() {
  const state = useScreen();
  const { data, scoreSheet: sheet, quickFields } = state;
  return (
    <>
      {data.explanations && <ExplanationsCard state={state} />}
      {data.subjects.map((name, s) => (
        <SubjectCard
          key={s}
          state={state}
          subject={s}
          name={name}
          count={data.counts[s]}
          weight={data.weights[s]}
          correct={quickFields[s][0]}
          wrong={quickFields[s][1]}
          blank={quickFields[s][2]}
          percent={sheet.isSubjectValid(s) ? percentText(sheet.subjectPercent(s)) : null}
        />
      ))}
    </>
  );
}
