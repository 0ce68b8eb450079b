import {
  useEffect,
  useLayoutEffect,
  useRef,
  useState,
  type KeyboardEvent,
  type ReactNode,
  type RefObject,
} from 'react';
import { createPortal } from 'react-dom';
import { BottomSheetStyles, sheetClass } from './bottomSheetStyles';
import { afterNextPaint, hideOthers, tabbablesIn } from './modalLayer';

type Phase = 'open' | 'closing' | 'closed';

/** Longer than the way out takes: a page whose animations do not run still hides its sheet. */
const LEAVING_AT_MOST = 1000;

export interface BottomSheetProps {
  open: boolean;
  /** The id of the element that names the sheet. */
  labelledBy: string;
  onClose: () => void;
  /** Once the sheet is out of sight after a close. */
  onClosed?: () => void;
  paperRef?: RefObject<HTMLDivElement | null>;
  children: ReactNode;
}

/**
 * A modal sheet over the page, from the window's bottom edge: the keyboard's focus moves into it
 * as it opens, stays inside while it is open and goes back where it was at its close. Escape and
 * a tap beside it ask to close it. Closed, it stays drawn and hidden, so it opens again on what
 * it holds.
 */
export function BottomSheet({
  open,
  labelledBy,
  onClose,
  onClosed,
  paperRef,
  children,
}: BottomSheetProps) {
  const [phase, setPhase] = useState<Phase>(open ? 'open' : 'closed');
  if (open && phase !== 'open') setPhase('open');
  if (!open && phase === 'open') setPhase('closing');
  const layer = useRef<HTMLDivElement>(null);
  const ownPaper = useRef<HTMLDivElement>(null);
  const paper = paperRef ?? ownPaper;
  const closedRef = useRef(onClosed);
  closedRef.current = onClosed;
  const closeRef = useRef(onClose);
  closeRef.current = onClose;

  // The focus moves in once the sheet's first frame is painted, as moving it earlier would settle
  // the whole sheet's styles inside the tap's task. It goes back in an effect's cleanup, which
  // runs after the renderer has put back any focus that its own changes moved.
  useEffect(() => {
    const el = paper.current;
    if (!open || el === null || layer.current === null) return;
    const before = document.activeElement;
    const showOthers = hideOthers(layer.current);
    const cancel = afterNextPaint(() => {
      if (!el.contains(document.activeElement)) el.focus({ preventScroll: true });
    });
    // Until the focus is in, Escape reaches the page behind: it closes the sheet from there too,
    // unless it is meant for another dialog.
    const escapeBehind = (event: globalThis.KeyboardEvent) => {
      const target = event.target;
      if (event.key !== 'Escape' || event.isComposing || !(target instanceof Element)) return;
      if (layer.current?.contains(target) || target.closest('[role="dialog"]') !== null) return;
      closeRef.current();
    };
    document.addEventListener('keydown', escapeBehind);
    return () => {
      cancel();
      document.removeEventListener('keydown', escapeBehind);
      showOthers();
      if (before instanceof HTMLElement && before.isConnected) before.focus();
    };
  }, [open, paper]);

  useLayoutEffect(() => {
    const el = paper.current;
    if (phase !== 'closing' || el === null) return;
    let done = false;
    const finish = () => {
      if (done) return;
      done = true;
      // A drag leaves its offset on the paper; the next opening starts from the sheet's own.
      el.style.transform = '';
      el.style.transition = '';
      setPhase('closed');
      closedRef.current?.();
    };
    const leaving = el.getAnimations?.() ?? [];
    if (leaving.length === 0) {
      finish();
      return;
    }
    const timer = setTimeout(finish, LEAVING_AT_MOST);
    Promise.all(leaving.map((a) => a.finished)).then(finish, () => {});
    return () => {
      done = true;
      clearTimeout(timer);
    };
  }, [phase, paper]);

  const keyDown = (event: KeyboardEvent) => {
    if (event.key !== 'Escape' || event.nativeEvent.isComposing) return;
    event.stopPropagation();
    onClose();
  };
  // Tab past either end comes round to the other one.
  const wrapTo = (end: 'first' | 'last') => () => {
    const el = paper.current;
    if (el === null) return;
    const controls = tabbablesIn(el);
    const target = end === 'first' ? controls[0] : controls[controls.length - 1];
    (target ?? el).focus();
  };

  return createPortal(
    <div
      ref={layer}
      className={sheetClass.layer}
      data-state={phase}
      role="presentation"
      aria-hidden={phase === 'closed' || undefined}
      onKeyDown={keyDown}
    >
      <BottomSheetStyles />
      <div className={sheetClass.backdrop} aria-hidden onClick={onClose} />
      <div tabIndex={open ? 0 : -1} onFocus={wrapTo('last')} />
      <div
        ref={paper}
        className={sheetClass.paper}
        role="dialog"
        aria-modal
        aria-labelledby={labelledBy}
        tabIndex={-1}
      >
        {children}
      </div>
      <div tabIndex={open ? 0 : -1} onFocus={wrapTo('first')} />
    </div>,
    document.body,
  );
}
