import ExpandMore from '@mui/icons-material/ExpandMore';
import Accordion from '@mui/material/Accordion';
import AccordionDetails from '@mui/material/AccordionDetails';
import AccordionSummary from '@mui/material/AccordionSummary';
import { memo } from 'react';
import { answerKeys, toPersianDigits, type ExamData } from '../../../model';
import { Gap } from '../../blocks/Gap';
import { Text } from '../../blocks/Text';
import { colourMarkClass } from '../../look/blockStyles';
import { palette } from '../../look/palette';
import { answerKey as texts } from '../../../texts';
import { tileHeader } from './tileTexts';

/** The question whose first option also counts, by the institute's own grading. */
const NOTED_QUESTION = 25;
const OPTIONS = [1, 2, 3, 4] as const;

// Question, option and explanation texts may hold line breaks.
const keepBreaks = { whiteSpace: 'pre-line' } as const;
const headerLine = { display: 'block' } as const;
const subtitleLine = { display: 'block', whiteSpace: 'pre-wrap' } as const;

const tileSx = {
  bgcolor: palette.white,
  borderBottom: `1px solid ${palette.paper}`,
  '&::before': { display: 'none' },
} as const;
const tileSlots = { transition: { unmountOnExit: true } } as const;
const summarySx = { px: '16px' } as const;
const expandIcon = <ExpandMore sx={{ color: palette.ink }} />;
const detailsSx = {
  p: '16px',
  display: 'flex',
  flexDirection: 'column',
  alignItems: 'stretch',
} as const;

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
      slotProps={tileSlots}
      sx={tileSx}
    >
      <AccordionSummary
        id={`${id}-header`}
        aria-controls={`${id}-body`}
        expandIcon={expandIcon}
        sx={summarySx}
      >
        <span>
          <Text size={15} component="span" style={headerLine}>
            {header.title}
          </Text>
          <Text
            size={14}
            color={header.wrong ? palette.alertRed : palette.teal}
            component="span"
            style={subtitleLine}
          >
            {header.subtitle}
          </Text>
        </span>
      </AccordionSummary>
      <AccordionDetails sx={detailsSx}>
        <Text size={15} style={keepBreaks}>
          {toPersianDigits(row[0])}
        </Text>
        <Gap />
        {OPTIONS.map((n) => (
          <Text
            key={n}
            size={14}
            color={keys.includes(n) ? palette.teal : palette.ink}
            className={keys.includes(n) ? colourMarkClass : undefined}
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
