// @vitest-environment jsdom
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import type { ExamData, YearModels } from '../../model';
import {
  FARS,
  FREE,
  TEHRAN,
  VETERANS,
  YAZD,
  examData,
  sheetByCount,
  tableModel,
} from '../../model/testing/testFixtures';
import { imageFailedNotice, restartQuestion } from '../../texts';
import { settle } from '../../state/testing/testScreen';
import { palette } from '../look/palette';
import { inAct, renderScreen } from '../testing/renderScreen';
import { answerKey, confirmNo, confirmYes, report } from '../../texts';

afterEach(cleanup);

const SPECIAL = 'ویژه';

/** The fixture's blank sheet adds 300 to a table model's base. */
const BLANK_SHEET_POINTS = 300;

/**
 * Both past years of every quota score `score` for the blank sheet, over short score lists, so
 * that the 1405 estimate's score is `score` as well.
 */
function scoringYears(score: number, quotas: readonly string[]): YearModels[] {
  const model = tableModel(score - BLANK_SHEET_POINTS, [score - 10, score + 10], {
    [TEHRAN]: [score + 10],
    [FARS]: [score - 10],
    [YAZD]: [score],
  });
  const year = Object.fromEntries(quotas.map((quota) => [quota, model]));
  return [year, year];
}

interface ReportOptions {
  quota?: string;
  data?: Partial<ExamData>;
  progress?: object;
  captureCard?: (cardKey: string) => Promise<string>;
}

/** The report of the blank sheet for a candidate of Tehran, reached as from the quick entry. */
function openReport({ quota = FREE, data, progress, captureCard }: ReportOptions = {}) {
  const t = renderScreen({
    progress: JSON.stringify({ introSeen: true, province: TEHRAN, quota, ...progress }),
    data,
    ports: captureCard ? { captureCard } : {},
  });
  expect(t.state.page).toBe('home');
  inAct(() => t.state.openReportFromQuick());
  return t;
}

// Selectors rather than role queries: over the whole screen those take a tenth of a second each.
const tableNamed = (name: string) =>
  document.querySelector<HTMLElement>(`[role="table"][aria-label="${name}"]`);
const rowsOf = (name: string) =>
  Array.from(tableNamed(name)?.querySelectorAll('[role="row"]') ?? []);
/** A button by its label, or null. */
const button = (label: string) =>
  screen.queryByText(label, { selector: 'button' }) as HTMLButtonElement | null;
const press = (label: string) => fireEvent.click(button(label)!);
const outlookBox = () => document.querySelector<HTMLElement>('[role="status"]');

/** The cells of each row of the table with the given name. */
function tableCells(name: string): string[][] {
  return rowsOf(name).map((row) => Array.from(row.children, (cell) => cell.textContent ?? ''));
}

const ranksTableName = (quota: string) => report.quotaStatus(quota);
const highlightedRows = (name: string) =>
  rowsOf(name)
    .filter((row) => row.getAttribute('aria-current') === 'true')
    .map((row) => row.children[0].textContent);
const colourOf = (element: Element) => getComputedStyle(element).color;
const rgb = (hex: string) =>
  `rgb(${[1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)).join(', ')})`;
const card = (quota = FREE) =>
  document.querySelector(`section[aria-label="${report.cardTitle(quota)}"]`) as HTMLElement;
const cardTexts = (quota = FREE) =>
  Array.from(card(quota).querySelectorAll('p'), (p) => p.textContent);
const explanations = new Array<string>(135).fill('explanation');

describe('the ranks table', () => {
  it('shows the score and ranks of 1403, 1404 and the 1405 estimate', () => {
    openReport();
    // Blank sheet: 301 and 310, forecast 306; Tehran's lists give 3 and 4, the forecast 2.
    expect(tableCells(ranksTableName(FREE))).toEqual([
      [report.indexHeader, '۱۴۰۳', '۱۴۰۴', '۱۴۰۵'],
      [report.scoreRow, '۳۰۱', '۳۱۰', '۳۰۶'],
      [report.countryRow, '۶', '۸', '۶'],
      [report.provinceRow(TEHRAN), '۳', '۴', '۲'],
    ]);
    expect(highlightedRows(ranksTableName(FREE))).toEqual([report.provinceRow(TEHRAN)]);
  });

  it.each([
    ['1403', 0],
    ['1404', 1],
  ])('shows dashes where %s has no data for the quota', (_year, missing) => {
    const years = examData().years.map((year, i) =>
      i === missing ? { ...year, [FREE]: {} } : year,
    );
    openReport({ data: { years, forecast: null } });
    const rows = tableCells(ranksTableName(FREE)).slice(1);
    // Without a forecast the 1405 column averages both years, so it is empty as well.
    for (const row of rows) {
      expect(row[1 + missing]).toBe('—');
      expect(row[3]).toBe('—');
      expect(row[2 - missing]).not.toBe('—');
    }
    // No 1405 score: no outlook, no pass-mark table; the card still stands.
    expect(outlookBox()).toBeNull();
    expect(tableNamed(report.passMarkTitle)).toBeNull();
    expect(cardTexts(FREE)).toContain('—');
    expect(button(report.retake)).not.toBeNull();
  });

  it('averages the 1405 column of a document without a forecast', () => {
    openReport({ data: { forecast: null } });
    // round(305.5), round((6 + 8) / 2), round((3 + 4) / 2)
    expect(tableCells(ranksTableName(FREE)).map((row) => row[3])).toEqual([
      '۱۴۰۵',
      '۳۰۶',
      '۷',
      '۴',
    ]);
  });
});

describe('the card', () => {
  it('and the tables carry their names for assistive technology', () => {
    openReport();
    expect(screen.getByRole('region', { name: report.cardTitle(FREE) })).toBe(card());
    for (const name of [ranksTableName(FREE), report.passMarkTitle]) {
      expect(screen.getByRole('table', { name })).toBe(tableNamed(name));
    }
    expect(screen.getByRole('button', { name: report.saveImage })).toBe(button(report.saveImage));
  });

  it('carries the card key and the 1405 ranks, all in Persian digits', () => {
    const t = openReport();
    expect(card().getAttribute('data-card-key')).toBe(t.state.cardKey);
    expect(document.querySelectorAll(`[data-card-key]`)).toHaveLength(1);
    expect(cardTexts()).toEqual([
      report.cardTitle(FREE),
      report.demoCaption,
      '۶',
      report.rankIn(TEHRAN),
      '۲',
      report.estimatedScore,
      '۳۰۶',
      // The outlook of 306 in "آزاد".
      report.fails,
      report.mark(FREE, 6529),
      report.distance(6223, false),
    ]);
  });

  it.each([
    [true, report.demoCaption],
    [false, report.caption],
  ])('with demo %s has the caption %j and nothing else changes', (demo, caption) => {
    openReport({ data: { demo, practice: !demo } });
    expect(cardTexts()[1]).toBe(caption);
    expect(tableCells(ranksTableName(FREE))[1]).toEqual([report.scoreRow, '۳۰۱', '۳۱۰', '۳۰۶']);
  });

  it('shows no figure in Latin digits and no digit grouping anywhere on the page', () => {
    openReport({ data: { years: scoringYears(16529, [FREE, VETERANS]) } });
    const page = document.querySelector('main')?.textContent ?? '';
    expect(page).toContain('۱۶۵۲۹');
    expect(page).not.toMatch(/[0-9٬,]/);
  });
});

describe('the outlook', () => {
  it.each([
    {
      quota: FREE,
      score: 6501,
      headline: report.fails,
      colour: palette.failRust,
      mark: 6529,
      distance: report.distance(28, false),
      borderline: true,
    },
    {
      quota: VETERANS,
      score: 6501,
      headline: report.passes,
      colour: palette.passGreen,
      mark: 5596,
      distance: report.distance(905, true),
      borderline: false,
    },
    {
      quota: FREE,
      score: 6529,
      headline: report.passes,
      colour: palette.passGreen,
      mark: 6529,
      distance: report.distance(0, true),
      borderline: true,
    },
    {
      quota: FREE,
      score: 6492,
      headline: report.fails,
      colour: palette.failRust,
      mark: 6529,
      distance: report.distance(37, false),
      borderline: false,
    },
  ])(
    '$quota at $score: $headline',
    ({ quota, score, headline, colour, mark, distance, borderline }) => {
      openReport({ quota, data: { years: scoringYears(score, [FREE, VETERANS]) } });
      const box = outlookBox()!;
      const lines = Array.from(box.querySelectorAll('p'));
      expect(lines.map((line) => line.textContent)).toEqual([
        headline,
        report.mark(quota, mark),
        distance,
        ...(borderline ? [report.borderline] : []),
      ]);
      expect(colourOf(lines[0])).toBe(rgb(colour));
      expect(colourOf(lines[1])).toBe(rgb(palette.ink));
      for (const line of lines.slice(2)) expect(colourOf(line)).toBe(rgb(colour));
      expect(card(quota).contains(box)).toBe(true);
    },
  );

  it('is left out, with the pass-mark table, for a quota without pass marks', () => {
    const quotas = [FREE, VETERANS, SPECIAL];
    openReport({
      quota: SPECIAL,
      data: { quotas, years: scoringYears(6501, quotas), forecast: null },
    });
    expect(outlookBox()).toBeNull();
    expect(tableNamed(report.passMarkTitle)).toBeNull();
    expect(tableCells(ranksTableName(SPECIAL))[1]).toEqual([
      report.scoreRow,
      '۶۵۰۱',
      '۶۵۰۱',
      '۶۵۰۱',
    ]);
    expect(screen.getByText(report.subjectsTitle)).toBeTruthy();
  });
});

describe('the pass-mark table', () => {
  it.each([
    [FREE, ['آزاد']],
    [VETERANS, ['ایثارگران']],
  ])('for %s lists both quotas and highlights its own', (quota, highlighted) => {
    openReport({ quota });
    expect(tableCells(report.passMarkTitle)).toEqual([
      [report.quotaHeader, '۱۴۰۳', '۱۴۰۴', '۱۴۰۵'],
      ['آزاد', '۶۴۹۳', '۶۵۶۵', '۶۵۲۹'],
      ['ایثارگران', '۵۵۶۵', '۵۶۲۷', '۵۵۹۶'],
    ]);
    expect(highlightedRows(report.passMarkTitle)).toEqual(highlighted);
  });
});

describe('the subject performance', () => {
  it('writes a negative percentage with its sign, in red, over a red bar', () => {
    const t = openReport();
    // Subject 0: 2 right, 10 wrong of 20 gives (6 − 10) / 60 = −6.67 %; the rest a fifth right.
    const sheet = sheetByCount(t.data, { 20: [4, 0, 16], 15: [3, 0, 12], 10: [2, 0, 8] });
    sheet.tallies[0] = [2, 10, 8];
    inAct(() => {
      t.state.quick.showGraded(sheet);
      t.state.goTo('report');
    });
    const subject = (s: number) =>
      document.querySelector(`[role="group"][aria-label="${t.data.subjects[s]}"]`) as HTMLElement;
    const percent = (s: number) => within(subject(s)).getByText(/٪$/).closest('span') as Element;
    const bar = (s: number) => subject(s).querySelector('[aria-hidden] > div') as HTMLElement;

    expect(percent(0).textContent).toBe('-۶.۶۷٪');
    expect(percent(0).querySelector('bdi')?.getAttribute('dir')).toBe('ltr');
    expect(colourOf(percent(0))).toBe(rgb(palette.alertRed));
    expect(getComputedStyle(bar(0)).width).toBe(`${(400 / 60).toString()}%`);
    expect(getComputedStyle(bar(0)).backgroundColor).toBe(rgb(palette.alertRed));

    expect(percent(1).textContent).toBe('۲۰.۰۰٪');
    expect(colourOf(percent(1))).toBe(rgb(palette.teal));
    expect(getComputedStyle(bar(1)).width).toBe('20%');
    expect(getComputedStyle(bar(1)).backgroundColor).toBe(rgb(palette.teal));
  });
});

describe('the buttons', () => {
  it.each([
    ['', false],
    ['https://zarvel.example/services', true],
  ])('services address %j: services button %s', (services, shown) => {
    const t = openReport({ data: { links: { services, install: '', site: '' } } });
    const servicesButton = button(report.services);
    expect(servicesButton !== null).toBe(shown);
    if (servicesButton) {
      fireEvent.click(servicesButton);
      expect(t.opened).toEqual([services]);
    }
  });

  it.each([
    ['grading the exam', true],
    ['the quick entry', false],
  ])('reached through %s, the answer key shows own answers: %s', async (_path, graded) => {
    const t = openReport({ data: { explanations } });
    if (graded) {
      const grading = inAct(() => t.state.gradeExam());
      inAct(() => t.answer(true));
      await grading;
    }
    press(answerKey.button);
    expect(t.state.sheet).toEqual({ kind: 'answerKey', showOwnAnswers: graded, question: null });
  });

  it('offers no answer key without explanations', () => {
    openReport({ data: { explanations: null } });
    expect(button(answerKey.button)).toBeNull();
  });

  it('retakes the exam at once when there is nothing to lose', () => {
    const t = openReport();
    press(report.retake);
    expect(t.state.dialogs).toEqual([]);
    expect(t.state.page).toBe('exam');
  });

  it.each([
    ['an answer', { answers: [3, ...new Array(134).fill(0)] }],
    ['a flag only', { flags: [7] }],
    ['counted time', { seconds: 5 }],
  ])('asks before it retakes the exam with %s', async (_what, progress) => {
    const t = openReport({ progress: { version: 'fixture', ...progress } });
    const before = t.saves.at(-1);
    press(report.retake);
    const question = document.querySelector('[role="dialog"]') as HTMLElement;
    expect(question.textContent).toContain(restartQuestion);
    fireEvent.click(within(question).getByText(confirmNo));
    await settle();
    expect(t.state.page).toBe('report');
    expect(t.saves.at(-1)).toBe(before);

    press(report.retake);
    fireEvent.click(screen.getByText(confirmYes));
    await settle();
    expect(t.state.page).toBe('exam');
    expect(t.state.exam.answeredCount()).toBe(0);
    expect(t.state.exam.flags.size).toBe(0);
    expect(t.state.exam.seconds).toBe(0);
  });

  it.each([
    [report.compareProvinces, 'regions'],
    [report.quickEntry, 'quick'],
  ])('%s leads to %s', (label, page) => {
    const t = openReport();
    press(label);
    expect(t.state.page).toBe(page);
  });

  it('hands the captured card to the download, or shows the notice when it fails', async () => {
    const ok = openReport({ captureCard: async () => 'iVBORw0KGgo=' });
    press(report.saveImage);
    await settle();
    expect(ok.downloads).toEqual(['iVBORw0KGgo=']);
    cleanup();

    const failing = openReport({
      captureCard: async () => {
        throw new Error('no canvas');
      },
    });
    press(report.saveImage);
    await settle();
    expect(failing.downloads).toEqual([]);
    expect(screen.getByRole('alert').textContent).toBe(imageFailedNotice);
  });
});
