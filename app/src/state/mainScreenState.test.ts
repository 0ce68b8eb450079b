import { describe, expect, it } from 'vitest';
import { FARS, FREE, TEHRAN, VETERANS } from '../model/testing/testFixtures';
import {
  gradeQuestion,
  imageFailedNotice,
  invitationText,
  restartQuestion,
  saveFailedNotice,
} from '../texts';
import type { PageId } from './pageId';
import { settle, testScreen } from './testing/testScreen';

const zeros = () => new Array<number>(135).fill(0);
const someAnswers = () => zeros().map((_, q) => (q < 3 ? q + 1 : 0));

function saved(fields: Record<string, unknown>): string {
  return JSON.stringify({
    introSeen: true,
    province: TEHRAN,
    quota: FREE,
    version: 'fixture',
    answers: someAnswers(),
    flags: [4, 1],
    index: 7,
    seconds: 42,
    ...fields,
  });
}

describe('restoring the saved progress', () => {
  const full = { answers: someAnswers(), flags: [4, 1], index: 7, seconds: 42 };
  const nothing = { answers: zeros(), flags: [], index: 0, seconds: 0 };
  it.each([
    ['an empty document', '{}', 'intro', false, '', '', nothing],
    ['text that is not JSON', '<html>', 'intro', false, '', '', nothing],
    ['an empty text', '', 'intro', false, '', '', nothing],
    ['JSON that is not an object', '[1,2]', 'intro', false, '', '', nothing],
    ['null', 'null', 'intro', false, '', '', nothing],
    ['introSeen only', '{"introSeen":true}', 'welcome', true, '', '', nothing],
    ['a full profile', saved({}), 'home', true, TEHRAN, FREE, full],
    [
      'a profile without the intro seen',
      saved({ introSeen: false }),
      'intro',
      false,
      TEHRAN,
      FREE,
      full,
    ],
    ['introSeen as text', saved({ introSeen: 'true' }), 'intro', false, TEHRAN, FREE, full],
    ['an unknown quota', saved({ quota: 'ویژه' }), 'welcome', true, '', '', full],
    ['an unknown province', saved({ province: 'کیش' }), 'welcome', true, '', '', full],
    ['a province that is not text', saved({ province: 7 }), 'welcome', true, '', '', full],
    ['another version', saved({ version: 'older' }), 'home', true, TEHRAN, FREE, nothing],
    ['no version', saved({ version: undefined }), 'home', true, TEHRAN, FREE, nothing],
    [
      'answers too short',
      saved({ answers: [1, 2] }),
      'home',
      true,
      TEHRAN,
      FREE,
      { ...full, answers: zeros() },
    ],
    [
      'an answer out of range',
      saved({ answers: someAnswers().map((a, q) => (q === 9 ? 5 : a)) }),
      'home',
      true,
      TEHRAN,
      FREE,
      { ...full, answers: zeros() },
    ],
    [
      'an answer below 0',
      saved({ answers: someAnswers().map((a, q) => (q === 9 ? -1 : a)) }),
      'home',
      true,
      TEHRAN,
      FREE,
      { ...full, answers: zeros() },
    ],
    [
      'an answer that is not an integer',
      saved({ answers: someAnswers().map((a, q) => (q === 9 ? 1.5 : a)) }),
      'home',
      true,
      TEHRAN,
      FREE,
      { ...full, answers: zeros() },
    ],
    [
      'the first question flagged',
      saved({ flags: [0, 4] }),
      'home',
      true,
      TEHRAN,
      FREE,
      { ...full, flags: [0, 4] },
    ],
    [
      'a flag out of range',
      saved({ flags: [1, 135] }),
      'home',
      true,
      TEHRAN,
      FREE,
      { ...full, flags: [] },
    ],
    [
      'a repeated flag',
      saved({ flags: [1, 4, 1] }),
      'home',
      true,
      TEHRAN,
      FREE,
      { ...full, flags: [] },
    ],
    [
      'flags that are not a list',
      saved({ flags: '1,4' }),
      'home',
      true,
      TEHRAN,
      FREE,
      { ...full, flags: [] },
    ],
    [
      'the first question shown',
      saved({ index: 0, seconds: 0 }),
      'home',
      true,
      TEHRAN,
      FREE,
      { ...full, index: 0, seconds: 0 },
    ],
    [
      'the last question shown',
      saved({ index: 134 }),
      'home',
      true,
      TEHRAN,
      FREE,
      { ...full, index: 134 },
    ],
    [
      'an index past the end',
      saved({ index: 135 }),
      'home',
      true,
      TEHRAN,
      FREE,
      { ...full, index: 0 },
    ],
    ['a negative index', saved({ index: -1 }), 'home', true, TEHRAN, FREE, { ...full, index: 0 }],
    [
      'negative seconds',
      saved({ seconds: -5 }),
      'home',
      true,
      TEHRAN,
      FREE,
      { ...full, seconds: 0 },
    ],
    [
      'fractional seconds',
      saved({ seconds: 2.5 }),
      'home',
      true,
      TEHRAN,
      FREE,
      { ...full, seconds: 0 },
    ],
  ])('%s', (_case, text, page, introSeen, province, quota, exam) => {
    const { state } = testScreen({ progress: text });
    expect(state.page).toBe(page);
    expect(state.introSeen).toBe(introSeen);
    expect([state.profile.province, state.profile.quota]).toEqual([province, quota]);
    expect({
      answers: state.exam.answers,
      flags: [...state.exam.flags],
      index: state.exam.index,
      seconds: state.exam.seconds,
    }).toEqual(exam);
  });

  it('starts afresh when the shell cannot read the progress', () => {
    const { state } = testScreen({
      progress: () => {
        throw new Error('gone');
      },
    });
    expect(state.page).toBe('intro');
  });

  it('starts the score sheet and the quick-entry fields blank, whatever was saved', () => {
    const { state } = testScreen({ progress: saved({}) });
    expect(state.quick.scoreSheet.tallies[0]).toEqual([0, 0, 20]);
    expect(state.quick.fields[0]).toEqual(['۰', '۰', '۲۰']);
    expect(state.quick.fields[7]).toEqual(['۰', '۰', '۱۰']);
    expect(state.quick.gradedFromExam).toBe(false);
  });
});

describe('persist', () => {
  it('writes the eight members in order as compact JSON', () => {
    const { state, saves } = testScreen({ progress: saved({ province: FARS, answers: zeros() }) });
    state.persist();
    expect(saves).toEqual([
      '{"introSeen":true,"province":"فارس","quota":"آزاد","version":"fixture","answers":[' +
        zeros().join(',') +
        '],"flags":[4,1],"index":7,"seconds":42}',
    ]);
  });

  it('writes the new version and zeros over progress of another version', () => {
    const { state, saves } = testScreen({ progress: saved({ version: 'older' }) });
    state.goTo('home');
    expect(JSON.parse(saves[0]!)).toMatchObject({
      version: 'fixture',
      flags: [],
      index: 0,
      seconds: 0,
    });
  });

  it('tells the candidate when the shell refuses the save, and keeps the state', () => {
    const t = testScreen({
      ports: {
        host: {
          readProgress: () => '{}',
          saveProgress: () => {
            throw new Error('queue gone');
          },
          openLink: () => {},
          downloadCard: () => {},
          onSuperseded: () => {},
          continueHere: () => Promise.resolve('{}'),
        },
      },
    });
    t.state.goTo('welcome');
    expect(t.state.page).toBe('welcome');
    expect(t.state.notice?.message).toBe(saveFailedNotice);
  });

  it("closes a notice only by its own timer, not by an older notice's", () => {
    const { state } = testScreen();
    state.showNotice(saveFailedNotice);
    const older = state.notice!.id;
    state.showNotice(imageFailedNotice);
    state.closeNotice(older);
    expect(state.notice?.message).toBe(imageFailedNotice);
    state.closeNotice(state.notice!.id);
    expect(state.notice).toBeNull();
  });
});

describe('navigation', () => {
  it('goTo saves, scrolls to the top, drops the focus and empties the province filter', () => {
    const { state, saves, view } = testScreen({ progress: saved({}) });
    state.comparison.filterProvinces('  تهران ');
    expect(state.comparison.filter).toBe('تهران');
    state.goTo('regions');
    expect([state.page, state.comparison.filter, saves.length, view.scrolls, view.blurs]).toEqual([
      'regions',
      '',
      1,
      1,
      1,
    ]);
  });

  it.each<[string, PageId, string, string, PageId]>([
    ['profile with a complete saved profile', 'profile', TEHRAN, FREE, 'home'],
    ['profile with no saved profile', 'profile', '', '', 'welcome'],
    ['welcome', 'welcome', '', '', 'intro'],
    ['regions', 'regions', TEHRAN, FREE, 'report'],
    ['report', 'report', TEHRAN, FREE, 'home'],
    ['exam', 'exam', TEHRAN, FREE, 'home'],
    ['quick', 'quick', TEHRAN, FREE, 'home'],
  ])('goBack from %s', (_case, from, province, quota, to) => {
    const progress = province ? saved({}) : '{"introSeen":true}';
    const { state } = testScreen({ progress });
    state.goTo(from);
    state.goBack();
    expect([state.page, state.profile.province, state.profile.quota]).toEqual([
      to,
      province,
      quota,
    ]);
  });

  it('drops the edits of the profile page on back', () => {
    const { state, saves } = testScreen({ progress: saved({}) });
    state.goTo('profile');
    state.profile.chooseProvince(FARS);
    state.profile.chooseQuota(VETERANS);
    state.goBack();
    expect([state.page, state.profile.province, state.profile.quota]).toEqual([
      'home',
      TEHRAN,
      FREE,
    ]);
    expect(JSON.parse(saves.at(-1)!)).toMatchObject({ province: TEHRAN, quota: FREE });
  });

  it('drops a first profile chosen and left with back', () => {
    const { state } = testScreen({ progress: '{"introSeen":true}' });
    state.goTo('profile');
    state.profile.chooseProvince(FARS);
    state.profile.chooseQuota(FREE);
    state.goBack();
    expect([state.page, state.profile.province, state.profile.quota]).toEqual(['welcome', '', '']);
  });

  it('takes over back requests except on home and intro, and closes overlays first', async () => {
    const { state } = testScreen({ progress: saved({}) });
    expect(state.interceptsBack()).toBe(false);
    state.goTo('exam');
    expect(state.interceptsBack()).toBe(true);
    state.showAnswerSheet();
    const answered = state.gradeExam();
    state.backRequested();
    expect(await answered).toBeUndefined();
    expect([state.page, state.sheet?.kind]).toEqual(['exam', 'answerSheet']);
    state.backRequested();
    expect([state.page, state.sheet]).toEqual(['exam', null]);
    state.backRequested();
    expect(state.page).toBe('home');
  });

  it('takes over back requests on home while a dialog is open, and closes it as a no', async () => {
    const { state, saves } = testScreen({ progress: saved({}) });
    expect([state.page, state.interceptsBack()]).toEqual(['home', false]);
    const reset = state.restartExam();
    expect(state.interceptsBack()).toBe(true);
    state.backRequested();
    await reset;
    expect([state.page, state.dialogs, state.interceptsBack()]).toEqual(['home', [], false]);
    expect(state.exam.index).toBe(7);
    expect(saves).toEqual([]);
  });

  it('answers the reset question no when the screen is torn down under it', async () => {
    const { state, saves } = testScreen({ progress: saved({}) });
    const reset = state.restartExam();
    state.dispose();
    await reset;
    await settle();
    expect([state.page, state.dialogs]).toEqual(['home', []]);
    expect([
      state.exam.answers,
      [...state.exam.flags],
      state.exam.index,
      state.exam.seconds,
    ]).toEqual([someAnswers(), [4, 1], 7, 42]);
    expect(saves).toEqual([]);
  });

  it.each([
    [TEHRAN, FREE, 'home'],
    ['', '', 'welcome'],
  ])('the intro leads on with profile "%s"', (province, quota, to) => {
    const progress = province ? saved({ introSeen: false }) : '{}';
    const { state, saves } = testScreen({ progress });
    state.confirmIntro();
    expect(state.page).toBe(to);
    expect(JSON.parse(saves[0]!).introSeen).toBe(true);
  });
});

describe('the exam clock', () => {
  it('counts only on the exam page in the foreground, saving every tenth second', () => {
    const { state, saves, tick } = testScreen({ progress: saved({ seconds: 0 }) });
    tick(3);
    expect(state.exam.seconds).toBe(0);
    state.goTo('exam');
    tick(9);
    expect([state.exam.seconds, saves.length]).toEqual([9, 1]);
    tick();
    expect([state.exam.seconds, saves.length]).toEqual([10, 2]);
    expect(JSON.parse(saves[1]!).seconds).toBe(10);

    state.lifecycleChanged('inactive');
    expect(saves.length).toBe(3);
    tick(5);
    state.lifecycleChanged('hidden');
    tick(5);
    expect(state.exam.seconds).toBe(10);
    state.lifecycleChanged('resumed');
    expect(saves.length).toBe(4);
    tick();
    expect(state.exam.seconds).toBe(11);
  });

  it('stops ticking once the screen is disposed', () => {
    const { state, tick } = testScreen({ progress: saved({ seconds: 0 }) });
    state.goTo('exam');
    state.dispose();
    tick(3);
    expect(state.exam.seconds).toBe(0);
  });
});

describe('the exam', () => {
  it('chooses, replaces and withdraws an option, saving each time', () => {
    const { state, saves } = testScreen({ progress: saved({ answers: zeros(), index: 4 }) });
    state.exam.chooseOption(1);
    state.exam.chooseOption(3);
    expect([state.exam.answers[4], state.exam.answeredCount()]).toEqual([3, 1]);
    state.exam.chooseOption(3);
    expect([state.exam.answers[4], state.exam.answeredCount(), saves.length]).toEqual([0, 0, 3]);
  });

  it('keeps flags in the order they were set: 5, 2, unflag 5, flag 5 gives [2, 5]', () => {
    const { state, saves } = testScreen({ progress: saved({ flags: [] }) });
    for (const q of [5, 2, 5, 5]) {
      state.exam.jumpToQuestion(q);
      state.exam.toggleFlag();
    }
    expect(JSON.parse(saves.at(-1)!).flags).toEqual([2, 5]);
  });

  it('a jump saves and scrolls to the top; a chip of the answer sheet also closes it', () => {
    const { state, saves, view } = testScreen({ progress: saved({}) });
    state.showAnswerSheet();
    state.chooseFromAnswerSheet(89);
    expect([state.exam.index, state.sheet, view.scrolls, JSON.parse(saves[0]!).index]).toEqual([
      89,
      null,
      1,
      89,
    ]);
  });

  it.each([
    ['no progress', {}, false],
    ['flags only', { flags: [3] }, false],
    ['a moved question', { index: 1 }, true],
    ['a counted second', { seconds: 1 }, true],
    ['an answer', { answers: someAnswers() }, true],
  ])('the home page sees progress with %s', (_case, fields, progress) => {
    const base = { answers: zeros(), flags: [], index: 0, seconds: 0 };
    const { state } = testScreen({ progress: saved({ ...base, ...fields }) });
    expect(state.exam.hasProgress()).toBe(progress);
  });

  it.each([
    [true, 'exam', zeros(), [], 0, 0],
    [false, 'home', someAnswers(), [4, 1], 7, 42],
  ])('restartExam answered %s', async (yes, page, answers, flags, index, seconds) => {
    const t = testScreen({ progress: saved({}) });
    t.state.quick.editField(0, 0, '5');
    const done = t.state.restartExam();
    expect(t.state.dialogs[0]!.dialog).toEqual({ kind: 'confirm', message: restartQuestion });
    t.answer(yes);
    await done;
    const { state } = t;
    expect([
      state.page,
      state.exam.answers,
      [...state.exam.flags],
      state.exam.index,
      state.exam.seconds,
    ]).toEqual([page, answers, flags, index, seconds]);
    expect(state.quick.fields[0]![0]).toBe('5');
    expect(t.saves.length).toBe(yes ? 1 : 0);
  });

  it.each([
    ['a fresh exam', { answers: zeros(), flags: [], index: 0, seconds: 0 }, false],
    ['only a flag', { answers: zeros(), flags: [2], index: 0, seconds: 0 }, true],
    ['answers', {}, true],
  ])('retakeExam on %s asks first: %s', async (_case, fields, asks) => {
    const t = testScreen({ progress: saved(fields) });
    t.state.goTo('report');
    const done = t.state.retakeExam();
    expect(t.state.dialogs.length).toBe(asks ? 1 : 0);
    if (asks) t.answer(false);
    await done;
    expect(t.state.page).toBe(asks ? 'report' : 'exam');
  });

  it('grading asks with the unanswered count, then fills the sheet and the quick fields', async () => {
    // Fixture keys: question 1 accepts 1 or 3, question 2 is 2, question q is q % 4 + 1.
    const answers = zeros();
    answers[0] = 3; // right
    answers[1] = 4; // wrong
    answers[2] = 3; // right
    const t = testScreen({ progress: saved({ answers }) });
    t.state.goTo('exam');
    const done = t.state.gradeExam();
    expect(t.state.dialogs[0]!.dialog).toEqual({ kind: 'confirm', message: gradeQuestion(132) });
    t.answer(true);
    await done;
    const { state } = t;
    expect([state.page, state.quick.gradedFromExam]).toEqual(['report', true]);
    expect(state.quick.scoreSheet.tallies[0]).toEqual([2, 1, 17]);
    expect(state.quick.fields[0]).toEqual(['۲', '۱', '۱۷']);
    expect(state.exam.answers).toEqual(answers);
  });

  it('declining the grading changes nothing', async () => {
    const t = testScreen({ progress: saved({}) });
    t.state.goTo('exam');
    const sheet = t.state.quick.scoreSheet;
    const done = t.state.gradeExam();
    t.answer(false);
    await done;
    expect([t.state.page, t.state.quick.scoreSheet, t.state.quick.gradedFromExam]).toEqual([
      'exam',
      sheet,
      false,
    ]);
  });
});

describe('the quick entry', () => {
  it('typing the blank count changes only that count and saves nothing', () => {
    const { state, saves } = testScreen();
    state.quick.editField(1, 2, '3');
    expect(state.quick.scoreSheet.tallies[1]).toEqual([0, 0, 3]);
    expect(state.quick.fields[1]).toEqual(['۰', '۰', '3']);
    expect(state.quick.scoreSheet.isSubjectValid(1)).toBe(false);
    expect(saves).toEqual([]);
  });

  it('the report button marks the sheet as typed', async () => {
    const t = testScreen({ progress: saved({}) });
    const done = t.state.gradeExam();
    t.answer(true);
    await done;
    t.state.goTo('quick');
    t.state.openReportFromQuick();
    expect([t.state.page, t.state.quick.gradedFromExam]).toEqual(['report', false]);
  });
});

describe('sharing', () => {
  it('puts the invitation on the clipboard and confirms it', async () => {
    const t = testScreen();
    const done = t.state.inviteFriends();
    await settle();
    expect(t.clipboard).toEqual([invitationText]);
    expect(t.state.dialogs.map((d) => d.dialog.kind)).toEqual(['inviteSuccess']);
    t.answer(false);
    await done;
    expect(t.state.dialogs).toEqual([]);
  });

  it('offers the text for copying by hand when the clipboard refuses', async () => {
    const t = testScreen({ ports: { writeClipboard: () => Promise.reject(new Error('denied')) } });
    void t.state.inviteFriends();
    await settle();
    expect(t.state.dialogs.map((d) => d.dialog.kind)).toEqual(['manualCopy']);
    expect(t.state.notice).toBeNull();
  });

  it('shows no dialog when the screen went away during the clipboard write', async () => {
    let finish!: () => void;
    const t = testScreen({
      ports: { writeClipboard: () => new Promise<void>((ok) => (finish = ok)) },
    });
    const done = t.state.inviteFriends();
    t.state.dispose();
    finish();
    await done;
    expect(t.state.dialogs).toEqual([]);
  });

  it('is six paragraphs with an empty line between them and no line feed at the ends', () => {
    const paragraphs = invitationText.split('\n\n');
    expect(paragraphs).toHaveLength(6);
    expect(paragraphs[5]).toMatch(/^https:\/\/\S+$/);
    expect(invitationText).not.toMatch(/^\n|\n$|\n\n\n/);
  });

  it.each([
    ['an https address', 'https://zarvel.ir/a b', ['https://zarvel.ir/a%20b']],
    ['text that is no address', 'zarvel', []],
  ])('openAddress with %s', (_case, address, opened) => {
    const t = testScreen();
    t.state.openAddress(address);
    expect(t.opened).toEqual(opened);
  });

  it('hands the captured card to the download, or tells of a failure', async () => {
    const good = testScreen();
    await good.state.saveCardImage();
    expect(good.downloads).toEqual(['iVBORw0KGgo=']);

    const bad = testScreen({ ports: { captureCard: () => Promise.reject(new Error('tainted')) } });
    await bad.state.saveCardImage();
    expect([bad.downloads, bad.state.notice?.message]).toEqual([[], imageFailedNotice]);
  });
});

describe('another window saving', () => {
  it('covers the page: the clock, back requests, the page keys and the saves rest', () => {
    const t = testScreen({ progress: saved({ seconds: 0 }) });
    t.state.goTo('exam');
    t.state.showAnswerSheet();
    let redraws = 0;
    t.state.subscribe(() => redraws++);
    t.supersede();
    t.supersede();
    expect([t.state.superseded, redraws]).toEqual([true, 1]);
    expect([t.state.hasOverlay(), t.state.interceptsBack()]).toEqual([true, true]);
    const saveCount = t.saves.length;
    t.tick(12);
    t.state.backRequested();
    t.state.persist();
    expect([t.state.exam.seconds, t.state.page, t.state.sheet?.kind]).toEqual([
      0,
      'exam',
      'answerSheet',
    ]);
    expect(t.saves).toHaveLength(saveCount);
  });

  it('is superseded from the start when the shell tells it at once', () => {
    const t = testScreen({
      ports: {
        host: { ...testScreen().ports.host, onSuperseded: (listener) => listener() },
      },
    });
    expect(t.state.superseded).toBe(true);
  });

  // The file may hold anything the other window saved; this window's own state is never kept.
  const other = saved({ province: FARS, quota: VETERANS, answers: zeros().fill(2, 1, 2) });
  const otherAnswers = zeros().fill(2, 1, 2);
  it.each([
    ['progress with a profile', other, 'home', FARS, otherAnswers, [4, 1], 7, 42],
    ['an empty document', '{}', 'intro', '', zeros(), [], 0, 0],
  ])(
    'continuing here starts afresh from %s, as a boot would',
    async (_case, file, page, province, answers, flags, index, seconds) => {
      const answers0 = zeros().fill(1, 0, 1);
      const t = testScreen({
        progress: saved({ answers: answers0 }),
        continueHere: () => Promise.resolve(file),
      });
      t.state.goTo('exam');
      t.state.exam.jumpToQuestion(2);
      t.state.exam.chooseOption(3);
      t.state.exam.toggleFlag();
      t.tick(5);
      t.state.comparison.sortBy('rank1403');
      t.state.comparison.reverseSort();
      t.state.quick.editField(0, 0, '۳');
      const grading = t.state.gradeExam();
      t.state.showAnswerKey(true, null);
      t.state.showNotice('پیام');
      t.supersede();
      const { scrolls, blurs } = t.view;
      const saveCount = t.saves.length;

      await t.state.continueHere();
      expect(t.claims.count).toBe(1);
      await grading;
      const s = t.state;
      expect(s.superseded).toBe(false);
      expect([
        s.page,
        s.profile.province,
        s.exam.answers,
        [...s.exam.flags],
        s.exam.index,
        s.exam.seconds,
      ]).toEqual([page, province, answers, flags, index, seconds]);
      expect([s.dialogs, s.sheet, s.notice, s.quick.gradedFromExam]).toEqual([
        [],
        null,
        null,
        false,
      ]);
      expect([s.comparison.sortColumn, s.comparison.reversed, s.quick.fields[0]![0]]).toEqual([
        'rank1405',
        false,
        '۰',
      ]);
      expect([t.view.scrolls - scrolls, t.view.blurs - blurs, t.saves.length]).toEqual([
        1,
        1,
        saveCount,
      ]);

      // Saving again, from the restored state.
      s.goTo('exam');
      expect(JSON.parse(t.saves.at(-1)!).answers).toEqual(answers);
    },
  );

  it('keeps the notice and the state when the launcher does not answer', async () => {
    const t = testScreen({
      progress: saved({}),
      continueHere: () => Promise.reject(new Error('no reply')),
    });
    t.state.goTo('exam');
    t.state.exam.chooseOption(4);
    t.supersede();
    await t.state.continueHere();
    expect([t.state.superseded, t.state.page, t.state.exam.answers[7]]).toEqual([true, 'exam', 4]);
  });
});
