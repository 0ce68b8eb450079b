// @vitest-environment jsdom
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import userEvent, { PointerEventsCheckLevel } from '@testing-library/user-event';
import { afterEach, describe, expect, it } from 'vitest';
import { FREE, VETERANS } from '../../model/testing/testFixtures';
import { inAct, renderScreen } from '../testing/renderScreen';
import { profile, provinceSearch } from '../../texts';

afterEach(cleanup);

// Two provinces share a part of their names, and the data order differs from the alphabet's.
const provinces = ['تهران', 'خراسان رضوی', 'فارس', 'خراسان شمالی', 'یزد'];

function openProfile(progress: object = { introSeen: true }) {
  const t = renderScreen({ progress: JSON.stringify(progress), data: { provinces } });
  inAct(() => t.state.goTo('profile'));
  return {
    ...t,
    user: userEvent.setup({ delay: null, pointerEventsCheck: PointerEventsCheckLevel.Never }),
  };
}

const field = () => screen.getByRole('combobox', { name: provinceSearch });
/** The field's text becomes `text`, as one edit (typing key by key is slow under jsdom). */
const edit = (text: string) => fireEvent.change(field(), { target: { value: text } });
const enter = () => screen.getByRole('button', { name: profile.enter }) as HTMLButtonElement;
const suggestions = () =>
  screen.queryByRole('listbox') === null
    ? []
    : within(screen.getByRole('listbox'))
        .getAllByRole('option')
        .map((option) => option.textContent);
const quotaChip = (name: string) => screen.getByRole('button', { name });

describe('the province field', () => {
  it.each([
    ['خرا', ['خراسان رضوی', 'خراسان شمالی']],
    ['ان', ['تهران', 'خراسان رضوی', 'خراسان شمالی']],
    ['  خرا ', ['خراسان رضوی', 'خراسان شمالی']],
    ['ن ش', ['خراسان شمالی']],
    [' یزد ', ['یزد']],
    ['x', []],
  ])('suggests for %j every province holding it, in data order', async (typed, expected) => {
    openProfile();
    edit(typed);
    expect(suggestions()).toEqual(expected);
  });

  it('lists every province for an empty field', async () => {
    const { user } = openProfile();
    await user.click(field());
    expect(suggestions()).toEqual(provinces);
  });

  it.each([
    ['a part of a name', 'خراسان', ''],
    ['a name with a space before it', ' یزد', ''],
    ['a name with a space after it', 'یزد ', ''],
    ['a misspelt name', 'تهرن', ''],
    ['the exact name', 'خراسان شمالی', 'خراسان شمالی'],
  ])('typing %s sets the province to %j', async (_case, typed, expected) => {
    const { state, user } = openProfile();
    await user.click(quotaChip(FREE));
    edit(typed);
    expect(state.profile.province).toBe(expected);
    expect(enter().disabled).toBe(expected === '');
  });

  it('takes a chosen suggestion into the field and the state', async () => {
    const { state, user } = openProfile();
    edit('خرا');
    await user.click(screen.getByRole('option', { name: 'خراسان شمالی' }));
    expect(state.profile.province).toBe('خراسان شمالی');
    expect((field() as HTMLInputElement).value).toBe('خراسان شمالی');
  });

  it('empties the province when the field is emptied after a choice', async () => {
    const { state, user } = openProfile({ introSeen: true, province: 'فارس', quota: VETERANS });
    expect((field() as HTMLInputElement).value).toBe('فارس');
    expect(enter().disabled).toBe(false);
    await user.clear(field());
    expect(state.profile.province).toBe('');
    expect(enter().disabled).toBe(true);
  });

  it('keeps a half-typed text when the field loses the focus', async () => {
    const { state, user } = openProfile();
    await user.click(field());
    edit('خرا');
    await user.click(quotaChip(FREE));
    expect(screen.queryByRole('listbox')).toBeNull();
    expect((field() as HTMLInputElement).value).toBe('خرا');
    expect(state.profile.province).toBe('');
  });
});

describe('the quota chips', () => {
  it('show the data quotas in order and keep a chosen one chosen when tapped again', async () => {
    const { state, user } = openProfile();
    const chips = within(screen.getByRole('group', { name: profile.quota })).getAllByRole('button');
    expect(chips.map((chip) => chip.textContent)).toEqual([FREE, VETERANS]);
    const pressed = () => chips.map((chip) => chip.getAttribute('aria-pressed'));
    expect(pressed()).toEqual(['false', 'false']);
    await user.click(quotaChip(VETERANS));
    await user.click(quotaChip(VETERANS));
    expect(state.profile.quota).toBe(VETERANS);
    expect(pressed()).toEqual(['false', 'true']);
    await user.click(quotaChip(FREE));
    expect(pressed()).toEqual(['true', 'false']);
  });
});

describe('the enter button', () => {
  it('is enabled with both choices and leads home, saving them', async () => {
    const { state, saves, user } = openProfile();
    edit('یزد');
    expect(enter().disabled).toBe(true);
    await user.click(quotaChip(VETERANS));
    expect(saves.at(-1)).not.toContain('یزد');
    await user.click(enter());
    expect(state.page).toBe('home');
    expect(JSON.parse(saves.at(-1)!)).toMatchObject({ province: 'یزد', quota: VETERANS });
  });
});
