// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FREE, TEHRAN } from '../../model/testing/testFixtures';
import { testScreen } from '../../state/testing/testScreen';
import { AnswerKeyButton } from '../blocks/AnswerKeyButton';
import { textClass } from '../look/blockStyles';
import { LookProvider } from '../look/LookProvider';
import { palette } from '../look/palette';
import { ScreenProvider } from '../screenContext';
import { inAct, renderScreen } from '../testing/renderScreen';
import { answerKey, closeLabel } from '../../texts';

/** Intersection reports the test makes by hand; nothing comes into view by itself. */
let watched: Element[] = [];
let report: (entries: { target: Element; isIntersecting: boolean }[]) => void = () => {};

beforeEach(() => {
  watched = [];
  vi.stubGlobal(
    'IntersectionObserver',
    class {
      constructor(callback: typeof report) {
        report = callback;
      }
      observe(el: Element) {
        if (!watched.includes(el)) watched.push(el);
      }
      unobserve(el: Element) {
        watched.splice(watched.indexOf(el), 1);
      }
      disconnect() {}
    },
  );
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

// The fixture's bank: question 1 has keys 1 and 3, question 2 key 2, question q key q % 4 + 1
// for the rest (question 3: 3, question 4: 4, question 26: 2).
const explanations = Array.from({ length: 135 }, (_, q) => `شرح ${q + 1}`);
const answers = Array.from({ length: 135 }, () => 0);
answers[0] = 3;
answers[2] = 1;
answers[3] = 4;
answers[25] = 3;
const progress = JSON.stringify({
  introSeen: true,
  province: TEHRAN,
  quota: FREE,
  version: 'fixture',
  answers,
  flags: [],
  index: 0,
  seconds: 0,
});

function openKey(showOwnAnswers: boolean, question: number | null) {
  const t = renderScreen({ progress, data: { explanations } });
  inAct(() => t.state.showAnswerKey(showOwnAnswers, question));
  return t;
}

const sheet = () => screen.getByRole('dialog', { name: answerKey.title });
/** The sheet's slide out takes a few timer turns; a loaded machine may take a while. */
const slidAway = { timeout: 10_000 };
const tiles = () => within(sheet()).getAllByRole('listitem');
const tileHeader = (question: number) =>
  within(sheet()).getByRole('button', { name: new RegExp(`^سؤال ${toFa(question)} •`) });
const toFa = (n: number) => String(n).replace(/\d/g, (d) => '۰۱۲۳۴۵۶۷۸۹'[Number(d)]);
/** The title and the subtitle of a tile's header, with the subtitle's colour. */
function header(question: number) {
  const [title, subtitle] = tileHeader(question).querySelectorAll(`.${textClass}`);
  return {
    title: title.textContent,
    subtitle: subtitle.textContent,
    color: getComputedStyle(subtitle).color,
  };
}
const teal = 'rgb(0, 139, 144)';
const red = 'rgb(244, 67, 54)';
const ink = 'rgb(7, 53, 83)';

describe('the answer key', () => {
  it('lists every question closed, with keys, own answers and verdicts', () => {
    openKey(true, null);
    // The first twelve are built at once, the rest as they come into view.
    expect(tiles()).toHaveLength(12);
    expect(header(1)).toEqual({
      title: 'سؤال ۱ • حقوق مدنی',
      subtitle: 'کلید: ۱ یا ۳   •   پاسخ شما: ۳ (صحیح)',
      color: teal,
    });
    expect(header(2)).toEqual({
      title: 'سؤال ۲ • حقوق مدنی',
      subtitle: 'کلید: ۲   •   پاسخ شما: نزده',
      color: teal,
    });
    expect(header(3).subtitle).toBe('کلید: ۳   •   پاسخ شما: ۱ (غلط)');
    expect(header(3).color).toBe(red);
    expect(header(4).subtitle).toBe('کلید: ۴   •   پاسخ شما: ۴ (صحیح)');
    expect(header(11).title).toBe('سؤال ۱۱ • حقوق مدنی');
    expect(tileHeader(1).getAttribute('aria-expanded')).toBe('false');
  });

  it('hides own answers and keeps every subtitle teal when asked to', () => {
    openKey(false, null);
    expect(header(1)).toMatchObject({ subtitle: 'کلید: ۱ یا ۳', color: teal });
    expect(header(3)).toMatchObject({ subtitle: 'کلید: ۳', color: teal });
    expect(within(sheet()).queryByText(/پاسخ شما/)).toBeNull();
  });

  it('opens a tile on a tap: the question, the options with the keys in teal, the explanation', () => {
    openKey(true, null);
    fireEvent.click(tileHeader(1));
    expect(tileHeader(1).getAttribute('aria-expanded')).toBe('true');
    const body = within(sheet()).getByRole('region', { name: /^سؤال ۱ •/ });
    const lines = [...body.querySelectorAll('p')].map((p) => [
      p.textContent,
      getComputedStyle(p).color,
    ]);
    expect(lines).toEqual([
      ['question ۱', ink],
      ['۱) option ۱', teal],
      ['۲) option ۲', ink],
      ['۳) option ۳', teal],
      ['۴) option ۴', ink],
      ['شرح ۱', ink],
    ]);
    expect(getComputedStyle(body.querySelectorAll('p')[5]).fontWeight).toBe('400');
    expect(within(body).queryByText(answerKey.question26Note)).toBeNull();
  });

  it('holds question 26 alone, opened, with its note between the options and the explanation', () => {
    openKey(true, 25);
    expect(tiles()).toHaveLength(1);
    expect(header(26)).toEqual({
      title: 'سؤال ۲۶ • آیین دادرسی مدنی',
      subtitle: 'کلید: ۲   •   پاسخ شما: ۳ (غلط)',
      color: red,
    });
    expect(tileHeader(26).getAttribute('aria-expanded')).toBe('true');
    const texts = [...within(sheet()).getByRole('region').querySelectorAll('p')];
    expect(texts.map((p) => p.textContent)).toEqual([
      'question ۲۶',
      '۱) option ۱',
      '۲) option ۲',
      '۳) option ۳',
      '۴) option ۴',
      answerKey.question26Note,
      'شرح ۲۶',
    ]);
    expect(getComputedStyle(texts[5]).color).toBe('rgb(6, 103, 156)');
  });

  it.each([
    [
      'its close button',
      () => fireEvent.click(within(sheet()).getByRole('button', { name: closeLabel })),
    ],
    ['the escape key', () => fireEvent.keyDown(sheet(), { key: 'Escape' })],
  ])('closes by %s', async (_case, close) => {
    const t = openKey(true, null);
    inAct(close);
    expect(t.state.sheet).toBeNull();
    // It slides away, then stays drawn, hidden, for its next opening.
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull(), slidAway);
  });

  it('opens again on the tiles it built, all closed, with the own answers of that moment', async () => {
    const t = openKey(true, null);
    fireEvent.click(tileHeader(2));
    expect(tileHeader(2).getAttribute('aria-expanded')).toBe('true');
    const kept = tileHeader(3);
    inAct(() => t.state.closeSheet());
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull(), slidAway);
    // Question 2 (key 2) answered meanwhile.
    inAct(() => t.state.exam.jumpToQuestion(1));
    inAct(() => t.state.exam.chooseOption(2));
    inAct(() => t.state.showAnswerKey(true, null));
    expect(tileHeader(3)).toBe(kept);
    expect(tileHeader(2).getAttribute('aria-expanded')).toBe('false');
    expect(header(2).subtitle).toBe('کلید: ۲   •   پاسخ شما: ۲ (صحیح)');
  });

  it('builds the tiles as they come near the visible part', () => {
    openKey(true, null);
    expect(tiles()).toHaveLength(12);
    expect(watched).toHaveLength(123);
    const near = watched.filter((el) =>
      ['40', '41'].includes((el as HTMLElement).dataset.pending!),
    );
    act(() => report(near.map((target) => ({ target, isIntersecting: true }))));
    expect(tiles()).toHaveLength(14);
    expect(header(41).subtitle).toBe('کلید: ۱   •   پاسخ شما: نزده');
    expect(watched).toHaveLength(121);
  });
});

describe('the answer-key button', () => {
  it.each([true, false])('opens all questions, own answers shown: %s', (showOwnAnswers) => {
    const t = testScreen({ data: { explanations } });
    render(
      <LookProvider>
        <ScreenProvider state={t.state}>
          <AnswerKeyButton showOwnAnswers={showOwnAnswers} />
        </ScreenProvider>
      </LookProvider>,
    );
    fireEvent.click(screen.getByRole('button', { name: answerKey.button }));
    expect(t.state.sheet).toEqual({ kind: 'answerKey', showOwnAnswers, question: null });
  });
});
