import Collapse from '@mui/material/Collapse';
import { memo, useState } from 'react';
import { answerKeys, toPersianDigits, type ExamData } from '../../../model';
import { Gap } from '../../blocks/Gap';
import { Text } from '../../blocks/Text';
import { colourMarkClass } from '../../look/blockStyles';
import { palette } from '../../look/palette';
import { answerKey as texts } from '../../../texts';
import { tileHeader } from './tileTexts';
import { tileClass } from './tileStyles';

/** The question whose first option also counts, by the institute's own grading. */
const NOTED_QUESTION = 25;
const OPTIONS = [1, 2, 3, 4] as const;

// Question, option and explanation texts may hold line breaks.
const keepBreaks = { whiteSpace: 'pre-line' } as const;
const headerLine = { display: 'block' } as const;
const subtitleLine = { display: 'block', whiteSpace: 'pre-wrap' } as const;

export interface AnswerKeyTileProps {
  data: ExamData;
  question: number;
  /** The candidate's option for the question, 0 for none. */
  own: number;
  showOwnAnswers: boolean;
  expanded: boolean;
  onToggle: (question: number) => void;
}

/**
 * One question of the answer key: keys and verdict in the header, texts when opened. Plain
 * elements; only the body's opening slide is the toolkit's, and only once the tile has been
 * opened.
 */
export const AnswerKeyTile = memo(function AnswerKeyTile({
  data,
  question,
  own,
  showOwnAnswers,
  expanded,
  onToggle,
}: AnswerKeyTileProps) {
  // Drawn open from the start, the body does not slide in.
  const [openAtStart] = useState(expanded);
  const [opened, setOpened] = useState(expanded);
  if (expanded && !opened) setOpened(true);
  const header = tileHeader(data, question, own, showOwnAnswers);
  const id = `answer-key-${question}`;
  return (
    <div className={tileClass.tile}>
      <h3 className={tileClass.heading}>
        <button
          type="button"
          className={tileClass.header}
          id={`${id}-header`}
          aria-expanded={expanded}
          aria-controls={`${id}-body`}
          onClick={() => onToggle(question)}
        >
          <span className={tileClass.headerText}>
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
          </span>
          <span className={tileClass.icon}>
            <svg className={tileClass.chevron} focusable="false" aria-hidden viewBox="0 0 24 24">
              <path d="M16.59 8.59 12 13.17 7.41 8.59 6 10l6 6 6-6z" />
            </svg>
          </span>
        </button>
      </h3>
      {opened && (
        <Collapse in={expanded} appear={!openAtStart} timeout="auto" unmountOnExit>
          <div role="region" id={`${id}-body`} aria-labelledby={`${id}-header`}>
            <TileBody data={data} question={question} />
          </div>
        </Collapse>
      )}
    </div>
  );
});

/** The question, its options with the keys marked, the note where there is one, the answer. */
function TileBody({ data, question }: { data: ExamData; question: number }) {
  const row = data.bank[question];
  const keys = answerKeys(row);
  return (
    <div className={tileClass.body}>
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
    </div>
  );
}
