import { percentText } from '../format';
import { sameItems, useScreenState, useScreenValue } from '../screenContext';
import { ExplanationsCard } from './quick/ExplanationsCard';
import { SubjectCard } from './quick/SubjectCard';

/**
 * The quick entry: per subject the three counts, checked as they are typed. The live result is
 * its footer, pinned under the page.
 */
export function QuickPage() {
  const state = useScreenState();
  const { data } = state;
  // The sheet changes in place; its revision tells when. Each card draws again only when what
  // it shows changed.
  const [fields] = useScreenValue((s) => [s.quick.fields, s.quick.revision], sameItems);
  const sheet = state.quick.scoreSheet;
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
          correct={fields[s][0]}
          wrong={fields[s][1]}
          blank={fields[s][2]}
          percent={sheet.isSubjectValid(s) ? percentText(sheet.subjectPercent(s)) : null}
        />
      ))}
    </>
  );
}
