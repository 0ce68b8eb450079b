import Box from '@mui/material/Box';
import LinearProgress from '@mui/material/LinearProgress';
import { Gap } from '../../blocks/Gap';
import { LtrText } from '../../blocks/LtrText';
import { Text } from '../../blocks/Text';
import { palette } from '../../look/palette';
import { useScreenValue } from '../../screenContext';
import { exam } from '../../../texts';
import { elapsedText } from './elapsedText';

/** The counted time; the clock's tick draws this text and nothing else. */
function ExamClock() {
  const seconds = useScreenValue((s) => s.exam.seconds);
  return (
    <Text size={16} color={palette.teal} component="span">
      <span role="timer">
        <LtrText>{elapsedText(seconds)}</LtrText>
      </span>
    </Text>
  );
}

const rowSx = { display: 'flex', alignItems: 'center' } as const;
const countStyle = { flex: '1 1 0' } as const;

/** How many questions are answered, the counted time, and the progress bar under them. */
export function ExamHeader({ questions }: { questions: number }) {
  const answered = useScreenValue((s) => s.exam.answeredCount());
  return (
    <>
      <Box sx={rowSx}>
        <Text size={15} style={countStyle}>
          {exam.answeredOf135(answered)}
        </Text>
        <ExamClock />
      </Box>
      <Gap />
      <LinearProgress
        variant="determinate"
        color="secondary"
        value={(answered / questions) * 100}
        aria-label={exam.progress}
      />
      <Gap />
    </>
  );
}
