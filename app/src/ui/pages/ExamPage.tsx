import GridViewOutlined from '@mui/icons-material/GridViewOutlined';
import MenuBookOutlined from '@mui/icons-material/MenuBookOutlined';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import { useId, useMemo } from 'react';
import { subjectOf, toPersianDigits } from '../../model';
import { Gap } from '../blocks/Gap';
import { SectionCard } from '../blocks/SectionCard';
import { Text } from '../blocks/Text';
import { palette } from '../look/palette';
import { useScreenState, useScreenValue } from '../screenContext';
import { exam } from '../../texts';
import { ExamHeader } from './exam/ExamHeader';
import { ExamStyles } from './exam/examStyles';
import { FlagButton } from './exam/FlagButton';
import { focusRing } from '../look/focusRing';
import { NavigationRow } from './exam/NavigationRow';
import { OptionGroup } from './exam/OptionGroup';
import { useExamKeys } from './exam/useExamKeys';

const subjectRowSx = { display: 'flex', alignItems: 'center' } as const;

/**
 * One question at a time with its four options, the clock, the flag and the way on. The page
 * itself draws again only for another question; the header, the flag and the options follow
 * their own parts of the state.
 */
export function ExamPage() {
  const state = useScreenState();
  useExamKeys(state);
  const questionId = useId();
  const index = useScreenValue((s) => s.exam.index);
  const { data } = state;
  const row = data.bank[index];
  const questions = data.bank.length;
  const ways = useMemo(
    () => ({
      jump: (q: number) => state.exam.jumpToQuestion(q),
      grade: () => void state.gradeExam(),
    }),
    [state],
  );
  return (
    <>
      <ExamStyles />
      <SectionCard>
        <ExamHeader questions={questions} />
        <Box sx={subjectRowSx}>
          <Text size={17} style={{ flex: '1 1 0' }}>
            {data.subjects[subjectOf(data, index)]}
          </Text>
          <FlagButton />
        </Box>
        <Text size={14} color={palette.teal} component="h2">
          {exam.question(index + 1)}
        </Text>
        <Gap />
        <Text size={18} component="p">
          <span id={questionId}>{toPersianDigits(row[0])}</span>
        </Text>
        <Gap />
        <OptionGroup row={row} labelledBy={questionId} />
        <NavigationRow
          index={index}
          questions={questions}
          onJump={ways.jump}
          onGrade={ways.grade}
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
