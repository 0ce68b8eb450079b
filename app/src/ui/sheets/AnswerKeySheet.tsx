import Close from '@mui/icons-material/Close';
import IconButton from '@mui/material/IconButton';
import { memo, useCallback, useId, useRef, useState } from 'react';
import type { ExamData } from '../../model';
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
  const titleId = useId();
  const paper = useRef<HTMLDivElement>(null);
  const close = useCallback(() => state.closeSheet(), [state]);
  const atStart = (): ReadonlySet<number> => new Set(question === null ? [] : [question]);
  const [expanded, setExpanded] = useState(atStart);
  // Once the sheet has slid away, out of sight, it is set back for its next opening; a set as it
  // started is kept, so that the tiles are not drawn again for nothing.
  const closed = () => {
    setExpanded((old) =>
      old.size === (question === null ? 0 : 1) && (question === null || old.has(question))
        ? old
        : atStart(),
    );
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
      <SheetContent
        data={state.data}
        answers={state.exam.answers}
        showOwnAnswers={showOwnAnswers}
        question={question}
        titleId={titleId}
        expanded={expanded}
        setExpanded={setExpanded}
        close={close}
        paper={paper}
      />
    </BottomSheet>
  );
}

interface SheetContentProps {
  data: ExamData;
  answers: readonly number[];
  showOwnAnswers: boolean;
  question: number | null;
  titleId: string;
  expanded: ReadonlySet<number>;
  setExpanded: (update: (old: ReadonlySet<number>) => ReadonlySet<number>) => void;
  close: () => void;
  paper: { current: HTMLDivElement | null };
}

/**
 * The header and the tiles. An opening or a close changes none of their props, so the sheet's
 * slide draws only the sheet around them, not the header's toolkit button or the list.
 */
const SheetContent = memo(function SheetContent({
  data,
  answers,
  showOwnAnswers,
  question,
  titleId,
  expanded,
  setExpanded,
  close,
  paper,
}: SheetContentProps) {
  const drag = useDragToClose(() => paper.current, close);
  const questionAt = (i: number) => question ?? i;
  const toggle = useCallback(
    (q: number) =>
      setExpanded((old) => {
        const next = new Set(old);
        if (!next.delete(q)) next.add(q);
        return next;
      }),
    [setExpanded],
  );
  return (
    <>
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
    </>
  );
});
