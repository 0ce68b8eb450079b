// @vitest-environment jsdom
import { act, cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { FREE, TEHRAN } from '../../model/testing/testFixtures';
import { settle } from '../../state/testing/testScreen';
import { inAct, renderScreen } from '../testing/renderScreen';
import { superseded } from '../../texts';

afterEach(cleanup);

const stale = JSON.stringify({ introSeen: true, province: TEHRAN, quota: FREE });
const other = JSON.stringify({ introSeen: true });

describe('the superseded notice', () => {
  it('covers the page with the button focused, and stays against escape and outside taps', () => {
    const t = renderScreen({ progress: stale });
    inAct(() => t.state.goTo('exam'));
    expect(screen.queryByRole('dialog')).toBeNull();
    inAct(() => t.supersede());

    const notice = screen.getByRole('dialog', { name: superseded.message });
    const button = within(notice).getByRole('button', { name: superseded.continueHere });
    expect(document.activeElement).toBe(button);
    fireEvent.keyDown(notice, { key: 'Escape' });
    fireEvent.click(document.querySelector('.MuiBackdrop-root')!);
    expect(screen.getByRole('dialog', { name: superseded.message })).toBe(notice);
    expect(t.claims.count).toBe(0);
  });

  it('continues here: the notice goes and the page shows what the other window saved', async () => {
    const t = renderScreen({ progress: stale, continueHere: () => Promise.resolve(other) });
    inAct(() => t.state.goTo('exam'));
    inAct(() => t.supersede());
    fireEvent.click(screen.getByRole('button', { name: superseded.continueHere }));
    await act(settle);
    expect(t.claims.count).toBe(1);
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect([t.state.page, t.state.profile.province]).toEqual(['welcome', '']);
  });
});
