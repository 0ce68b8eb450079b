import { memo } from 'react';
import { toPersianDigits } from '../../../model';
import type { MainScreenState } from '../../../state';
import { Gap } from '../../blocks/Gap';
import { LtrText } from '../../blocks/LtrText';
import { SectionCard } from '../../blocks/SectionCard';
import { Text } from '../../blocks/Text';
import { palette } from '../../look/palette';
import { quick } from '../../../texts';
import { CountField } from './CountField';

export interface SubjectCardProps {
  state: MainScreenState;
  subject: number;
  name: string;
  count: number;
  weight: number;
  /** The texts of the correct, wrong and blank fields. */
  correct: string;
  wrong: string;
  blank: string;
  /** The subject's percentage as shown, or null while its counts do not add up. */
  percent: string | null;
}

const headRowStyle = { display: 'flex', alignItems: 'baseline' } as const;
const nameStyle = { flex: '1 1 auto', minWidth: 0 } as const;
// The line keeps its runs of three spaces around the bullet.
const keepSpaces = { whiteSpace: 'pre-wrap' } as const;
const fieldsStyle = { display: 'flex' } as const;

/**
 * One subject's counts with its percentage. Drawn again only when what it shows changes, so a
 * keystroke redraws one card, not all eight.
 */
export const SubjectCard = memo(function SubjectCard({
  state,
  subject,
  name,
  count,
  weight,
  correct,
  wrong,
  blank,
  percent,
}: SubjectCardProps) {
  const nameId = `quick-subject-${subject}`;
  return (
    <SectionCard role="group" aria-labelledby={nameId}>
      <div style={headRowStyle}>
        <Text size={16} style={nameStyle} component="h2">
          <span id={nameId}>{name}</span>
        </Text>
        <Text size={16} color={palette.teal} component="span">
          <LtrText>{toPersianDigits(percent)}</LtrText>
        </Text>
      </div>
      <Text size={13} color={palette.slate} style={keepSpaces}>
        {quick.questionsAndWeight(count, weight)}
      </Text>
      <Gap />
      <div style={fieldsStyle}>
        <CountField state={state} subject={subject} subjectName={name} column={0} text={correct} />
        <CountField state={state} subject={subject} subjectName={name} column={1} text={wrong} />
        <CountField state={state} subject={subject} subjectName={name} column={2} text={blank} />
      </div>
      {percent === null && (
        <Text size={13} color={palette.alertRed}>
          {quick.sumMustBe(count)}
        </Text>
      )}
    </SectionCard>
  );
});
