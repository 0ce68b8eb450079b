import ExpandMore from '@mui/icons-material/ExpandMore';
import Accordion from '@mui/material/Accordion';
import AccordionDetails from '@mui/material/AccordionDetails';
import AccordionSummary from '@mui/material/AccordionSummary';
import { memo } from 'react';
import { answerKeys, toPersianDigits, type ExamData } from '../../../model';
import { Gap } from '../../blocks/Gap';
import { Text } from '../../blocks/Text';
import { palette } from '../../look/palette';
import { answerKey as texts } from '../../../texts';
import { tileHeader } from './tileTexts';

/** The question whose first option also counts, by the institute's own grading. */
const NOTED_QUESTION = 25;
const OPTIONS = [1, 2, 3, 4] as const;

// Question, option and explanation texts may hold line breaks.
const keepBreaks = { whiteSpace: 'pre-line' } as const;

export interface AnswerKeyTileProps {
  data: ExamData;
  question: number;
  /** The candidate's option for the question, 0 for none. */
  own: number;
  showOwnAnswers: boolean;
  expandedAtStart: boolean;
}

/** One question of the answer key: keys and verdict in the header, texts when opened. */
export const AnswerKeyTile = memo(function AnswerKeyTile({
  data,
  question,
  own,
  showOwnAnswers,
  expandedAtStart,
}: AnswerKeyTileProps) {
  const header = tileHeader(data, question, own, showOwnAnswers);
  const keys = answerKeys(data.bank[question]);
  const row = data.bank[question];
  // The toolkit names the opened part after the header by these ids.
  const id = `answer-key-${question}`;
  return (
    <Accordion
      defaultExpanded={expandedAtStart}
      disableGutters
      square
      elevation={0}
      slotProps={{ transition: { unmountOnExit: true } }}
      sx={{
        bgcolor: palette.white,
        borderBottom: `1px solid ${palette.paper}`,
        '&::before': { display: 'none' },
      }}
    >
      <AccordionSummary
        id={`${id}-header`}
        aria-controls={`${id}-body`}
        expandIcon={<ExpandMore sx={{ color: palette.ink }} />}
        sx={{ px: '16px' }}
      >
        <span>
          <Text size={15} component="span" style={{ display: 'block' }}>
            {header.title}
          </Text>
          <Text
            size={14}
            color={header.wrong ? palette.alertRed : palette.teal}
            component="span"
            style={{ display: 'block', whiteSpace: 'pre-wrap' }}
          >
            {header.subtitle}
          </Text>
        </span>
      </AccordionSummary>
      <AccordionDetails
        sx={{ p: '16px', display: 'flex', flexDirection: 'column', alignItems: 'stretch' }}
      >
        <Text size={15} style={keepBreaks}>
          {toPersianDigits(row[0])}
        </Text>
        <Gap />
        {OPTIONS.map((n) => (
          <Text
            key={n}
            size={14}
            color={keys.includes(n) ? palette.teal : palette.ink}
            style={keepBreaks}
          >
            {texts.option(n, row[n])}
          </Text>
        ))}
        <Gap />
        {question === NOTED_QUESTION && (
          <Text size={14} color={palette.sea}>
            {texts.question26Note}
          </Text>
        )}
        <Text size={15} weight="light" style={keepBreaks}>
          {toPersianDigits(data.explanations?.[question])}
        </Text>
      </AccordionDetails>
    </Accordion>
  );
});
