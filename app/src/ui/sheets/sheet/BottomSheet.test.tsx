// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { BottomSheet } from './BottomSheet';

afterEach(cleanup);

/** A page with a button that opens the sheet, which holds two buttons. */
function Page({ onClosed }: { onClosed?: () => void }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <main>
        <button type="button" onClick={() => setOpen(true)}>
          open
        </button>
      </main>
      <BottomSheet
        open={open}
        labelledBy="sheet-title"
        onClose={() => setOpen(false)}
        onClosed={onClosed}
      >
        <h2 id="sheet-title">the sheet</h2>
        <button type="button">first</button>
        <button type="button">last</button>
      </BottomSheet>
    </>
  );
}

function openSheet(onClosed?: () => void) {
  render(<Page onClosed={onClosed} />);
  const opener = screen.getByRole('button', { name: 'open' });
  opener.focus();
  fireEvent.click(opener);
  return { opener, sheet: screen.getByRole('dialog', { name: 'the sheet' }) };
}

describe('a bottom sheet', () => {
  it('is a modal dialog, named by its title, that takes the focus and hides the page', async () => {
    const { sheet } = openSheet();
    expect(sheet.getAttribute('aria-modal')).toBe('true');
    await waitFor(() => expect(document.activeElement).toBe(sheet));
    expect(screen.queryByRole('main')).toBeNull();
  });

  it('keeps the focus inside: Tab past either end comes round to the other', async () => {
    const { sheet } = openSheet();
    await waitFor(() => expect(document.activeElement).toBe(sheet));
    const [before, after] = [sheet.previousElementSibling!, sheet.nextElementSibling!];
    fireEvent.focus(after);
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'first' }));
    fireEvent.focus(before);
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'last' }));
  });

  it.each([
    ['the escape key', () => fireEvent.keyDown(screen.getByRole('dialog'), { key: 'Escape' })],
    ['a tap beside it', () => fireEvent.click(document.querySelector('.zv-sheet-backdrop')!)],
  ])('closes by %s, gives the focus back and shows the page again', async (_case, close) => {
    const closed = vi.fn();
    const { opener, sheet } = openSheet(closed);
    await waitFor(() => expect(document.activeElement).toBe(sheet));
    close();
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.activeElement).toBe(opener);
    expect(screen.getByRole('main')).toBeTruthy();
    expect(closed).toHaveBeenCalledTimes(1);
    // Drawn still, for its next opening, and out of the keyboard's reach.
    expect(sheet.isConnected).toBe(true);
    expect(sheet.parentElement!.querySelectorAll(':scope > [tabindex="0"]')).toHaveLength(0);
  });

  // Before its first frame the focus is still on the opener, where the key goes.
  it('closes by the escape key before its first frame, and leaves the focus where it was', async () => {
    render(<Page />);
    const opener = screen.getByRole('button', { name: 'open' });
    opener.focus();
    fireEvent.click(opener);
    fireEvent.keyDown(opener, { key: 'Escape' });
    expect(screen.queryByRole('dialog')).toBeNull();
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(document.activeElement).toBe(opener);
  });
});
