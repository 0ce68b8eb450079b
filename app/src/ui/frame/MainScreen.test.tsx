// @vitest-environment jsdom
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { FREE, TEHRAN } from '../../model/testing/testFixtures';
import { pageIds, type PageId } from '../../state';
import { settle } from '../../state/testing/testScreen';
import { inAct, renderScreen } from '../testing/renderScreen';
import { backLabel, confirmNo, confirmYes, homeLabel, pageTitles } from '../../texts';

afterEach(cleanup);

const profile = JSON.stringify({ introSeen: true, province: TEHRAN, quota: FREE });

describe('the top bar', () => {
  it.each(pageIds.map((page) => [page]))('on %s', (page: PageId) => {
    const t = renderScreen({ progress: profile });
    inAct(() => t.state.goTo(page));
    const bar = screen.getByRole('banner');
    expect(within(bar).getByRole('heading', { level: 1 }).textContent).toBe(pageTitles[page]);
    const back = within(bar).queryByRole('button', { name: backLabel });
    const home = within(bar).queryByRole('button', { name: homeLabel });
    expect(back !== null).toBe(page !== 'home' && page !== 'intro');
    expect(home !== null).toBe(['exam', 'quick', 'report', 'regions'].includes(page));
  });

  it('runs the back rule and the home button', () => {
    const t = renderScreen({ progress: profile });
    inAct(() => t.state.goTo('report'));
    inAct(() => t.state.goTo('regions'));
    fireEvent.click(screen.getByRole('button', { name: backLabel }));
    expect(t.state.page).toBe('report');
    fireEvent.click(screen.getByRole('button', { name: homeLabel }));
    expect(t.state.page).toBe('home');
  });
});

describe('dialogs and notices', () => {
  it.each([
    [
      'the confirm button',
      (dialog: HTMLElement) => fireEvent.click(within(dialog).getByText(confirmYes)),
      true,
    ],
    [
      'the back button',
      (dialog: HTMLElement) => fireEvent.click(within(dialog).getByText(confirmNo)),
      false,
    ],
    [
      'the escape key',
      (dialog: HTMLElement) => fireEvent.keyDown(dialog, { key: 'Escape' }),
      false,
    ],
  ])('a question answered by %s', async (_case, close, expected) => {
    const t = renderScreen();
    const answer = inAct(() => t.state.confirmDialog('پاک شوند؟'));
    const dialog = screen.getByRole('dialog', { name: 'پاک شوند؟' });
    inAct(() => close(dialog));
    expect(await answer).toBe(expected);
    await settle();
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('shows a notice as plain text at the bottom', () => {
    const t = renderScreen();
    inAct(() => t.state.showNotice('ذخیرهٔ پیشرفت ممکن نشد'));
    expect(screen.getByRole('alert').textContent).toBe('ذخیرهٔ پیشرفت ممکن نشد');
  });
});
