import { Gap } from '../../blocks/Gap';
import { Text } from '../../blocks/Text';
import { palette } from '../../look/palette';
import { useLayoutEffect, useRef } from 'react';
import { useScreenState, useScreenValue } from '../../screenContext';
import { exam } from '../../../texts';
import { elapsedText } from './elapsedText';
import { examClass } from './examStyles';

/**
 * The counted time. The clock's tick sets this text and nothing else: its element is filled here
 * rather than drawn by React, which would run a render and a commit every second for one text.
 */
function ExamClock() {
  const state = useScreenState();
  const time = useRef<HTMLElement>(null);
  useLayoutEffect(() => {
    let shown: number | null = null;
    const show = () => {
      const { seconds } = state.exam;
      if (seconds === shown || time.current === null) return;
      shown = seconds;
      time.current.textContent = elapsedText(seconds);
    };
    show();
    return state.subscribe(show);
  }, [state]);
  return (
    <Text size={16} color={palette.teal} component="span">
      <span role="timer">
        <bdi dir="ltr" ref={time} />
      </span>
    </Text>
  );
}

const rowStyle = { display: 'flex', alignItems: 'center' } as const;
const countStyle = { flex: '1 1 0' } as const;

const trackClass = `MuiLinearProgress-root ${examClass.track}`;
const barClass = `MuiLinearProgress-bar ${examClass.bar}`;

/** The share answered, in percent: the toolkit's progress bar as plain elements. */
function ProgressBar({ value }: { value: number }) {
  return (
    <span
      className={trackClass}
      role="progressbar"
      aria-valuenow={value}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-label={exam.progress}
    >
      {/* The bar fills from the right: pushed out past the right edge by the share not answered. */}
      <span className={barClass} style={{ transform: `translateX(${100 - value}%)` }} />
    </span>
  );
}

/** How many questions are answered, the counted time, and the progress bar under them. */
export function ExamHeader({ questions }: { questions: number }) {
  const answered = useScreenValue((s) => s.exam.answeredCount());
  return (
    <>
      <div style={rowStyle}>
        <Text size={15} style={countStyle}>
          {exam.answeredOf135(answered)}
        </Text>
        <ExamClock />
      </div>
      <Gap />
      <ProgressBar value={(answered / questions) * 100} />
      <Gap />
    </>
  );
}
