// @vitest-environment jsdom
import { cleanup, fireEvent, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { FREE, TEHRAN } from '../../model/testing/testFixtures';
import type { PageId } from '../../state';
import { invitationText } from '../../texts';
import { settle } from '../../state/testing/testScreen';
import { inAct, renderScreen } from '../testing/renderScreen';
import { confirmYes, home, intro, links } from '../../texts';

// The answer key's own button is drawn elsewhere; here only whether and how the page asks for it.
vi.mock('../blocks/AnswerKeyButton', () => ({
  AnswerKeyButton: ({ showOwnAnswers }: { showOwnAnswers: boolean }) => (
    <button>{`answer key, own answers ${showOwnAnswers}`}</button>
  ),
}));

afterEach(cleanup);

const blankAnswers = () => new Array<number>(135).fill(0);

function openHome(exam: object = {}, data = {}) {
  const progress = {
    introSeen: true,
    province: TEHRAN,
    quota: FREE,
    version: 'fixture',
    answers: blankAnswers(),
    flags: [],
    index: 0,
    seconds: 0,
    ...exam,
  };
  const t = renderScreen({ progress: JSON.stringify(progress), data });
  expect(t.state.page).toBe('home');
  return t;
}

const button = (name: string) => screen.queryByRole('button', { name });
const examTile = () => screen.getByRole('button', { name: /از ۱۳۵ سؤال پاسخ داده شده$/ });

describe('the exam tile and the reset button', () => {
  it.each([
    ['a fresh start', {}, home.takeExam, 0, false],
    ['flags alone', { flags: [3, 7] }, home.takeExam, 0, false],
    ['a counted second', { seconds: 1 }, home.continueExam, 0, true],
    ['a question moved to', { index: 4 }, home.continueExam, 0, true],
    [
      'two answers',
      { answers: [2, 0, 0, 4, ...blankAnswers().slice(4)] },
      home.continueExam,
      2,
      true,
    ],
  ])('after %s', (_case, exam, title, answered, reset) => {
    openHome(exam);
    expect(examTile().textContent).toBe(title + home.answeredOf135(answered));
    expect(button(home.restart) !== null).toBe(reset);
  });

  it('turns to "continue" after one second counted on the exam page', () => {
    const t = openHome({ flags: [5] });
    inAct(() => t.state.goTo('exam'));
    inAct(() => t.tick());
    inAct(() => t.state.goTo('home'));
    expect(examTile().textContent).toBe(home.continueExam + home.answeredOf135(0));
    expect(button(home.restart)).not.toBeNull();
  });

  it('resets after the confirmation and opens the exam', async () => {
    const t = openHome({ index: 9, flags: [2] });
    fireEvent.click(button(home.restart)!);
    fireEvent.click(screen.getByRole('button', { name: confirmYes }));
    await settle();
    expect(t.state.page).toBe('exam');
    expect(JSON.parse(t.saves.at(-1)!)).toMatchObject({ flags: [], index: 0, seconds: 0 });
  });
});

describe('the answer key button', () => {
  const explanations = blankAnswers().map((_, q) => `explanation ${q + 1}`);
  it.each([
    ['no explanations', {}, {}, null],
    ['explanations, nothing answered', { explanations }, {}, false],
    [
      'explanations and an answer',
      { explanations },
      { answers: [0, 3, ...blankAnswers().slice(2)] },
      true,
    ],
  ])('with %s', (_case, data, exam, own) => {
    openHome(exam, data);
    const shown = screen.queryByRole('button', { name: /^answer key/ });
    expect(shown?.textContent ?? null).toBe(own === null ? null : `answer key, own answers ${own}`);
  });
});

describe('the ways on', () => {
  it.each<[string, string | RegExp, PageId]>([
    ['the profile tile', new RegExp(`^${home.profileLine(TEHRAN, FREE)}`), 'profile'],
    ['the exam tile', /از ۱۳۵ سؤال پاسخ داده شده$/, 'exam'],
    ['the quick-entry tile', new RegExp(`^${home.quickTitle}`), 'quick'],
    ['the how-it-works button', intro.heading, 'intro'],
  ])('%s', (_case, name, page) => {
    const t = openHome();
    fireEvent.click(screen.getByRole('button', { name }));
    expect(t.state.page).toBe(page);
  });

  it('shows the profile and the channels wording of the links card', () => {
    openHome();
    expect(screen.getByText(home.profileLine(TEHRAN, FREE))).toBeTruthy();
    expect(screen.getByText(home.examName)).toBeTruthy();
    expect(screen.getByText(links.channelsText)).toBeTruthy();
    expect(screen.queryByText(links.instagramText)).toBeNull();
  });

  it('invites friends through the clipboard', async () => {
    const t = openHome();
    fireEvent.click(screen.getByRole('button', { name: home.introduce }));
    await settle();
    expect(t.clipboard).toEqual([invitationText]);
    expect(screen.getByRole('dialog', { name: links.copiedText })).toBeTruthy();
  });
});
