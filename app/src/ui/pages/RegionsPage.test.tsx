// @vitest-environment jsdom
import { cleanup, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it } from 'vitest';
import type { ExamData } from '../../model';
import { FARS, FREE, TEHRAN, YAZD, examData } from '../../model/testing/testFixtures';
import { sortColumns } from '../../state';
import { inAct, renderScreen } from '../testing/renderScreen';
import { backLabel, provinceSearch, regions, report } from '../../texts';

afterEach(cleanup);

/** The comparison over the fixture's blank sheet for a candidate of Tehran. */
function openRegions(data?: Partial<ExamData>) {
  const t = renderScreen({
    progress: JSON.stringify({ introSeen: true, province: TEHRAN, quota: FREE }),
    data,
  });
  inAct(() => t.state.openReportFromQuick());
  inAct(() => t.state.goTo('regions'));
  return { ...t, user: userEvent.setup() };
}

// Selectors rather than role queries: over the whole screen those take a tenth of a second each.
const query = (selector: string) => document.querySelector(selector) as HTMLElement;
const table = () => query(`[role="table"][aria-label="${regions.title(FREE)}"]`);
const allRows = () => Array.from(table().querySelectorAll('[role="row"]'));
const rows = () =>
  allRows()
    .slice(1)
    .map((row) => Array.from(row.children, (cell) => cell.textContent));
const names = () => rows().map((row) => row[0]);
const highlighted = () =>
  allRows()
    .filter((row) => row.getAttribute('aria-current') === 'true')
    .map((row) => row.children[0].textContent);
const sortChoice = () => query('[role="combobox"]');
const reverse = () => query(`button[aria-label="${regions.reverse}"]`);
const filter = () => query('input[type="search"]') as HTMLInputElement;

/** Opens the drop-down and picks a choice, by keyboard only. */
async function chooseByKeyboard(user: ReturnType<typeof userEvent.setup>, choice: number) {
  sortChoice().focus();
  await user.keyboard('{Enter}');
  const options = Array.from(query('[role="listbox"]').querySelectorAll('[role="option"]'));
  const from = options.findIndex((option) => option.getAttribute('aria-selected') === 'true');
  const key = choice > from ? '{ArrowDown}' : '{ArrowUp}';
  await user.keyboard(key.repeat(Math.abs(choice - from)) + '{Enter}');
}

describe('the province comparison', () => {
  it('opens sorted by the 1405 estimate, ties in data order, the own province highlighted', () => {
    openRegions();
    // The names assistive technology reads, asked once by role.
    expect(screen.getByRole('heading', { name: regions.title(FREE) })).toBeTruthy();
    expect(screen.getByRole('table', { name: regions.title(FREE) })).toBe(table());
    expect(screen.getByRole('combobox', { name: regions.sortBy })).toBe(sortChoice());
    expect(screen.getByRole('button', { name: regions.reverse })).toBe(reverse());
    expect(screen.getByRole('searchbox', { name: provinceSearch })).toBe(filter());
    // Blank sheet: Tehran 3, 4, 2; Fars 3, 2, 3; Yazd 2, 4, 2.
    expect(rows()).toEqual([
      [TEHRAN, '۳', '۴', '۲'],
      [YAZD, '۲', '۴', '۲'],
      [FARS, '۳', '۲', '۳'],
    ]);
    expect(highlighted()).toEqual([TEHRAN]);
    expect(sortChoice().textContent).toBe(regions.sortChoices[3]);
    expect(reverse().getAttribute('aria-pressed')).toBe('false');
  });

  it.each([
    [0, [TEHRAN, FARS, YAZD]],
    [1, [YAZD, TEHRAN, FARS]],
    [2, [FARS, TEHRAN, YAZD]],
    [3, [TEHRAN, YAZD, FARS]],
  ])('sorts by choice %i, chosen by keyboard, and reverses', async (choice, order) => {
    const { state, user } = openRegions();
    if (choice !== 3) await chooseByKeyboard(user, choice);
    expect(state.comparison.sortColumn).toBe(sortColumns[choice]);
    expect(sortChoice().textContent).toBe(regions.sortChoices[choice]);
    expect(names()).toEqual(order);

    reverse().focus();
    await user.keyboard('{Enter}');
    expect(reverse().getAttribute('aria-pressed')).toBe('true');
    expect(names()).toEqual([...order].reverse());
    await user.keyboard(' ');
    expect(reverse().getAttribute('aria-pressed')).toBe('false');
    expect(names()).toEqual(order);
  });

  it('offers the four choices in order', async () => {
    const { user } = openRegions();
    await user.click(sortChoice());
    const options = within(screen.getByRole('listbox')).getAllByRole('option');
    expect(options.map((option) => option.textContent)).toEqual([...regions.sortChoices]);
  });

  it.each([
    ['  فارس ', [FARS]],
    ['ا', [TEHRAN, FARS]],
    ['کیش', []],
  ])('filters by %j, as if typed without the spaces around', async (typed, expected) => {
    const { state, user } = openRegions();
    await chooseByKeyboard(user, 0);
    await user.type(filter(), typed);
    expect(state.comparison.filter).toBe(typed.trim());
    expect(names()).toEqual(expected);
    // Only the header row is left when nothing matches.
    expect(allRows()).toHaveLength(expected.length + 1);
  });

  it('starts the next visit unfiltered, with the last sort choice and direction', async () => {
    const { state, user } = openRegions();
    await chooseByKeyboard(user, 1);
    await user.click(reverse());
    await user.type(filter(), 'یزد');
    await user.click(query(`button[aria-label="${backLabel}"]`));
    expect(state.page).toBe('report');
    await user.click(screen.getByText(report.compareProvinces, { selector: 'button' }));
    expect(filter().value).toBe('');
    expect(state.comparison.filter).toBe('');
    expect(sortChoice().textContent).toBe(regions.sortChoices[1]);
    expect(reverse().getAttribute('aria-pressed')).toBe('true');
    expect(names()).toEqual([FARS, TEHRAN, YAZD]);
  });

  it('shows dashes for a year without data and keeps the data order when sorted by it', async () => {
    const years = examData().years.map((year, i) => (i === 0 ? { ...year, [FREE]: {} } : year));
    const { user } = openRegions({ years, forecast: null });
    await chooseByKeyboard(user, 1);
    expect(rows()).toEqual([
      [TEHRAN, '—', '۴', '—'],
      [FARS, '—', '۲', '—'],
      [YAZD, '—', '۴', '—'],
    ]);
  });

  it('never saves the filter or the sort', async () => {
    const { saves, user } = openRegions();
    const before = saves.length;
    await chooseByKeyboard(user, 2);
    await user.click(reverse());
    await user.type(filter(), 'ف');
    expect(saves).toHaveLength(before);
  });
});
