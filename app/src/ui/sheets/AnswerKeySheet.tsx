import Close from '@mui/icons-material/Close';
import IconButton from '@mui/material/IconButton';
import { useCallback, useId, useRef, useState } from 'react';
import { Text } from '../blocks/Text';
import { palette } from '../look/palette';
import { useScreenState } from '../screenContext';
import { answerKey, closeLabel } from '../../texts';
import { AnswerKeyTile } from './answerKey/AnswerKeyTile';
import { LazyTileList } from './answerKey/LazyTileList';
import { TileStyles } from './answerKey/tileStyles';
import { useDragToClose } from './answerKey/useDragToClose';
import { BottomSheet } from './sheet/BottomSheet';

const headStyle = {
  display: 'flex',
  alignItems: 'center',
  padding: '14px',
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
  const titleId = useId();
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
    <BottomSheet
      open={open}
      labelledBy={titleId}
      onClose={close}
      onClosed={closed}
      paperRef={paper}
    >
      <div {...drag} style={headStyle}>
        <Text size={18} component="h2" style={titleStyle}>
          <span id={titleId}>{answerKey.title}</span>
        </Text>
        <IconButton aria-label={closeLabel} onClick={close} sx={closeSx}>
          <Close />
        </IconButton>
      </div>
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
    </BottomSheet>
  );
}
