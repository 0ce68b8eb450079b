import Bookmark from '@mui/icons-material/Bookmark';
import BookmarkBorder from '@mui/icons-material/BookmarkBorder';
import GridViewOutlined from '@mui/icons-material/GridViewOutlined';
import MenuBookOutlined from '@mui/icons-material/MenuBookOutlined';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import IconButton from '@mui/material/IconButton';
import { useId } from 'react';
import { subjectOf, toPersianDigits } from '../../model';
import { Gap } from '../blocks/Gap';
import { SectionCard } from '../blocks/SectionCard';
import { Text } from '../blocks/Text';
import { palette } from '../look/palette';
import { useScreen } from '../screenContext';
import { exam } from '../../texts';
import { ExamHeader } from './exam/ExamHeader';
import { focusRing } from '../look/focusRing';
import { NavigationRow } from './exam/NavigationRow';
import { OptionTile } from './exam/OptionTile';
import { useExamKeys } from './exam/useExamKeys';

const OPTIONS = [1, 2, 3, 4] as const;

const subjectRowSx = { display: 'flex', alignItems: 'center' } as const;
const flagSx = [{ color: palette.sea }, focusRing];

/** One question at a time with its four options, the clock, the flag and the way on. */
export function ExamPage() {
  const state = useScreen();
  useExamKeys(state);
  const questionId = useId();
  const { data, index } = state;
  const row = data.bank[index];
  const chosen = state.answers[index];
  const flagged = state.flags.has(index);
  const questions = state.answers.length;
  return (
    <>
      <SectionCard>
        <ExamHeader
          answered={state.answeredCount()}
          questions={questions}
          seconds={state.seconds}
        />
        <Box sx={subjectRowSx}>
          <Text size={17} style={{ flex: '1 1 0' }}>
            {data.subjects[subjectOf(data, index)]}
          </Text>
          <IconButton
            aria-label={flagged ? exam.unflag : exam.flag}
            onClick={() => state.toggleFlag()}
            sx={flagSx}
          >
            {flagged ? <Bookmark /> : <BookmarkBorder />}
          </IconButton>
        </Box>
        <Text size={14} color={palette.teal} component="h2">
          {exam.question(index + 1)}
        </Text>
        <Gap />
        <Text size={18} component="p">
          <span id={questionId}>{toPersianDigits(row[0])}</span>
        </Text>
        <Gap />
        <Box role="group" aria-labelledby={questionId}>
          {OPTIONS.map((option) => (
            <OptionTile
              key={option}
              option={option}
              text={row[option]}
              chosen={chosen === option}
              onChoose={(n) => state.chooseOption(n)}
            />
          ))}
        </Box>
        <NavigationRow
          index={index}
          questions={questions}
          onJump={(q) => state.jumpToQuestion(q)}
          onGrade={() => void state.gradeExam()}
        />
      </SectionCard>
      <Button
        variant="outlined"
        startIcon={<GridViewOutlined />}
        onClick={() => state.showAnswerSheet()}
        sx={focusRing}
      >
        {exam.answerSheet}
      </Button>
      {data.explanations && (
        <Button
          startIcon={<MenuBookOutlined />}
          onClick={() => state.showAnswerKey(true, index)}
          sx={focusRing}
        >
          {exam.explanation}
        </Button>
      )}
      <Button onClick={() => void state.gradeExam()} sx={focusRing}>
        {exam.finish}
      </Button>
    </>
  );
}
