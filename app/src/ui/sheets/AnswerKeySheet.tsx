import Close from '@mui/icons-material/Close';
import Box from '@mui/material/Box';
import Drawer from '@mui/material/Drawer';
import IconButton from '@mui/material/IconButton';
import { useCallback, useRef, useState } from 'react';
import { Text } from '../blocks/Text';
import { palette } from '../look/palette';
import { useScreenState } from '../screenContext';
import { answerKey, closeLabel } from '../../texts';
import { AnswerKeyTile } from './answerKey/AnswerKeyTile';
import { LazyTileList } from './answerKey/LazyTileList';
import { TileStyles } from './answerKey/tileStyles';
import { useDragToClose } from './answerKey/useDragToClose';

const TITLE_ID = 'answer-key-title';
// The window's height inside its safe area, above the save-failure line while it shows.
const BOTTOM = 'calc(env(safe-area-inset-bottom) + var(--save-banner-height, 0px))';
const AVAILABLE = `(100dvh - env(safe-area-inset-top) - ${BOTTOM})`;

const paperSx = {
  height: `calc(0.9 * ${AVAILABLE})`,
  maxWidth: '640px',
  mx: 'auto',
  bottom: BOTTOM,
  borderTopLeftRadius: '28px',
  borderTopRightRadius: '28px',
  display: 'flex',
  flexDirection: 'column',
  overflow: 'hidden',
  bgcolor: palette.white,
} as const;
const headSx = {
  display: 'flex',
  alignItems: 'center',
  p: '14px',
  flexShrink: 0,
  touchAction: 'none',
  cursor: 'grab',
} as const;
const titleStyle = { flex: '1 1 auto', minWidth: 0 } as const;
const closeSx = { color: palette.ink } as const;

/**
 * The answer key over the page: one question, opened, or all of them, closed, built as they
 * scroll into view. It closes by its button, a tap outside or a drag down, and changes nothing.
 * Closed, it may stay drawn, hidden: it opens again on the tiles it has, all closed and scrolled
 * to the top, with the own answers of that moment.
 */
export function AnswerKeySheet({
  open,
  showOwnAnswers,
  question,
}: {
  open: boolean;
  showOwnAnswers: boolean;
  question: number | null;
}) {
  const state = useScreenState();
  const { data } = state;
  const { answers } = state.exam;
  const paper = useRef<HTMLDivElement>(null);
  const close = () => state.closeSheet();
  const drag = useDragToClose(() => paper.current, close);
  const questionAt = (i: number) => question ?? i;
  const atStart = (): ReadonlySet<number> => new Set(question === null ? [] : [question]);
  const [expanded, setExpanded] = useState(atStart);
  const toggle = useCallback(
    (q: number) =>
      setExpanded((old) => {
        const next = new Set(old);
        if (!next.delete(q)) next.add(q);
        return next;
      }),
    [],
  );
  // Once the sheet has slid away, out of sight, it is set back for its next opening.
  const closed = () => {
    setExpanded(atStart);
    const list = paper.current?.querySelector('[role="list"]');
    if (list) list.scrollTop = 0;
  };
  return (
    <Drawer
      anchor="bottom"
      open={open}
      keepMounted
      onClose={close}
      // The page scrolls inside its own area, never the document, so there is nothing to lock;
      // locking would restyle the whole page under the sheet as it opens.
      disableScrollLock
      slotProps={{
        transition: { onExited: closed },
        paper: {
          ref: paper,
          role: 'dialog',
          'aria-modal': true,
          'aria-labelledby': TITLE_ID,
          sx: paperSx,
        },
      }}
    >
      <Box {...drag} sx={headSx}>
        <Text size={18} component="h2" style={titleStyle}>
          <span id={TITLE_ID}>{answerKey.title}</span>
        </Text>
        <IconButton aria-label={closeLabel} onClick={close} sx={closeSx}>
          <Close />
        </IconButton>
      </Box>
      <TileStyles />
      <LazyTileList
        count={question === null ? data.bank.length : 1}
        label={answerKey.title}
        renderItem={(i) => (
          <AnswerKeyTile
            data={data}
            question={questionAt(i)}
            own={answers[questionAt(i)]}
            showOwnAnswers={showOwnAnswers}
            expanded={expanded.has(questionAt(i))}
            onToggle={toggle}
          />
        )}
      />
    </Drawer>
  );
}
