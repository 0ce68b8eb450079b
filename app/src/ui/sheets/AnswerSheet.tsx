import Box from '@mui/material/Box';
import Chip from '@mui/material/Chip';
import type { SxProps, Theme } from '@mui/material/styles';
import SwipeableDrawer from '@mui/material/SwipeableDrawer';
import { useId, useMemo } from 'react';
import { subjectOf, toPersianDigits } from '../../model';
import type { MainScreenState } from '../../state';
import { Gap } from '../blocks/Gap';
import { Text } from '../blocks/Text';
import { focusRingOf } from '../look/focusRing';
import { palette } from '../look/palette';
import { highlighted, marked } from '../look/forcedColors';
import { useScreenState } from '../screenContext';
import { exam } from '../../texts';

/** The sheet takes this part of the window's height, more than the usual half. */
const SHEET_HEIGHT = '82dvh';
/** As wide as the page area at most, so the chips stay under the page's column. */
const SHEET_WIDTH = '720px';

const paperSx = {
  height: SHEET_HEIGHT,
  maxHeight: SHEET_HEIGHT,
  maxWidth: SHEET_WIDTH,
  mx: 'auto',
  // Above the save-failure line while it shows.
  bottom: 'var(--save-banner-height, 0px)',
  borderTopLeftRadius: '28px',
  borderTopRightRadius: '28px',
  p: '18px',
} as const;
const chipsSx = {
  display: 'flex',
  flexWrap: 'wrap',
  justifyContent: 'flex-start',
  gap: '5px',
} as const;

type ChipStatus = 'flagged' | 'answered' | 'untouched';

function chipSxOf(fill: string) {
  return {
    minWidth: '44px',
    color: palette.ink,
    bgcolor: fill,
    '&&:hover, &&.Mui-focusVisible': { bgcolor: fill, filter: 'brightness(0.94)' },
    ...focusRingOf({ offset: 1 }),
  };
}

// Each status's fill, and where colours are forced, its system colours or its edge.
const chipSx: Record<ChipStatus, SxProps<Theme>> = {
  flagged: [chipSxOf(palette.gold), marked],
  answered: [chipSxOf(palette.answeredMint), highlighted],
  untouched: chipSxOf(palette.paper),
};

/** Every question by subject, coloured by what was done with it; a chip jumps to its question. */
export function AnswerSheet() {
  const state = useScreenState();
  const titleId = useId();
  // Drawn once when the sheet opens: it shows the state of that moment, and the clock's
  // redraws underneath leave its 135 chips alone.
  const content = useMemo(() => <SheetContent state={state} titleId={titleId} />, [state, titleId]);
  return (
    <SwipeableDrawer
      anchor="bottom"
      open
      onClose={() => state.closeSheet()}
      onOpen={() => {}}
      disableSwipeToOpen
      slotProps={{
        paper: {
          'aria-labelledby': titleId,
          sx: paperSx,
        },
      }}
    >
      {content}
    </SwipeableDrawer>
  );
}

function SheetContent({ state, titleId }: { state: MainScreenState; titleId: string }) {
  const { data } = state;
  const { answers, flags } = state.exam;
  const bySubject = data.subjects.map(() => [] as number[]);
  answers.forEach((_, q) => bySubject[subjectOf(data, q)].push(q));
  return (
    <>
      <Text size={19} component="h2">
        <span id={titleId}>{exam.sheetTitle(state.exam.answeredCount())}</span>
      </Text>
      <Text size={13}>{exam.sheetLegend}</Text>
      <Gap />
      {data.subjects.map((subject, s) => (
        <Box component="section" key={s} aria-label={subject}>
          <Text size={15} component="h3">
            {subject}
          </Text>
          <Box sx={chipsSx}>
            {bySubject[s].map((q) => {
              const answered = answers[q] !== 0;
              const flagged = flags.has(q);
              const status: ChipStatus = flagged ? 'flagged' : answered ? 'answered' : 'untouched';
              return (
                <Chip
                  key={q}
                  label={toPersianDigits(q + 1)}
                  aria-label={exam.chip(q + 1, answered, flagged)}
                  onClick={() => state.chooseFromAnswerSheet(q)}
                  sx={chipSx[status]}
                />
              );
            })}
          </Box>
          <Gap />
        </Box>
      ))}
    </>
  );
}
