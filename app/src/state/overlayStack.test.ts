import { describe, expect, it } from 'vitest';
import { OverlayStack } from './overlayStack';
import type { Sheet } from './overlays';

const answerSheet: Sheet = { kind: 'answerSheet' };
const answerKey: Sheet = { kind: 'answerKey', showOwnAnswers: true, question: null };

/** A stack and the answers its dialogs have given, by the order they were shown. */
function stack() {
  const overlays = new OverlayStack(() => {});
  const answers: (boolean | undefined)[] = [];
  const show = (message: string) => {
    const n = answers.push(undefined) - 1;
    void overlays.showDialog({ kind: 'confirm', message }).then((yes) => (answers[n] = yes));
    return overlays.dialogs.at(-1)!.id;
  };
  return { overlays, answers, show };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('OverlayStack', () => {
  it.each([
    ['nothing shown', () => {}, false],
    ['only a notice, which covers nothing', (o: OverlayStack) => o.showNotice('n'), false],
    ['a dialog', (o: OverlayStack) => void o.showDialog({ kind: 'inviteSuccess' }), true],
    ['the answer sheet', (o: OverlayStack) => o.showSheet(answerSheet), true],
    ['the answer key', (o: OverlayStack) => o.showSheet(answerKey), true],
  ])('is open over the page with %s', (_case, open, isOpen) => {
    const { overlays } = stack();
    open(overlays);
    expect(overlays.isOpen()).toBe(isOpen);
  });

  it.each([
    ['the lower', 0, 1],
    ['the upper', 1, 0],
  ])('closing %s of two stacked dialogs leaves the other open', async (_case, closed, left) => {
    const { overlays, answers, show } = stack();
    const ids = [show('first'), show('second')];
    overlays.closeDialog(ids[closed], true);
    await settle();
    expect(overlays.dialogs.map((open) => open.id)).toEqual([ids[left]]);
    expect(overlays.isOpen()).toBe(true);
    expect(answers[closed]).toBe(true);
    expect(answers[left]).toBeUndefined();

    overlays.closeDialog(ids[left], false);
    await settle();
    expect(overlays.dialogs).toEqual([]);
    expect(answers[left]).toBe(false);
  });

  // A notice's timer closes it by id, 4 seconds after it was shown; by then a newer notice may
  // have taken its place, even one shown after the first was dismissed or everything cleared.
  it.each([
    ['while it still shows', (o: OverlayStack) => o.showNotice('newer')],
    [
      'after a notice in between was closed',
      (o: OverlayStack) => {
        o.showNotice('between');
        o.closeNotice(o.notice!.id);
        o.showNotice('newer');
      },
    ],
    [
      'after everything was cleared',
      (o: OverlayStack) => {
        o.clear();
        o.showNotice('newer');
      },
    ],
    [
      'after dialogs came and went',
      (o: OverlayStack) => {
        o.closeNotice(o.notice!.id);
        for (const message of ['a', 'b']) void o.showDialog({ kind: 'confirm', message });
        o.closeTop();
        o.closeTop();
        o.showNotice('newer');
      },
    ],
  ])("an older notice's timer leaves a newer notice shown %s", (_case, between) => {
    const { overlays } = stack();
    overlays.showNotice('older');
    const older = overlays.notice!.id;
    between(overlays);
    overlays.closeNotice(older);
    expect(overlays.notice?.message).toBe('newer');
    overlays.closeNotice(overlays.notice!.id);
    expect(overlays.notice).toBeNull();
  });
});
