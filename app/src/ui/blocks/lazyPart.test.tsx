// @vitest-environment jsdom
import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { lazyPart } from './lazyPart';

function Greeting({ name }: { name: string }) {
  return <p>سلام {name}</p>;
}

/** An importer whose script arrives (or fails) when the test says so. */
function heldImporter() {
  const calls: { arrive: () => void; fail: () => void }[] = [];
  const importer = vi.fn(
    () =>
      new Promise<typeof Greeting>((resolve, reject) =>
        calls.push({ arrive: () => resolve(Greeting), fail: () => reject(new Error('gone')) }),
      ),
  );
  return { importer, calls };
}

afterEach(cleanup);

describe('lazyPart', () => {
  it('draws nothing until its script arrives, then draws itself with its props', async () => {
    const { importer, calls } = heldImporter();
    const part = lazyPart(importer);
    const { container } = render(<part.Part name="زهرا" />);
    expect(container.innerHTML).toBe('');
    await act(async () => calls[0]!.arrive());
    expect(screen.getByText('سلام زهرا')).toBeTruthy();
    expect(importer).toHaveBeenCalledOnce();
  });

  it('draws at once, in the first render, when loaded before', async () => {
    const { importer, calls } = heldImporter();
    const part = lazyPart(importer);
    const loads = [part.load(), part.load()];
    calls[0]!.arrive();
    await Promise.all(loads);
    render(<part.Part name="علی" />);
    expect(screen.getByText('سلام علی')).toBeTruthy();
    expect(importer).toHaveBeenCalledOnce();
  });

  it('resolves a failed load quietly and asks again on the next draw', async () => {
    const { importer, calls } = heldImporter();
    const part = lazyPart(importer);
    const first = part.load();
    calls[0]!.fail();
    await expect(first).resolves.toBeUndefined();
    render(<part.Part name="مریم" />);
    expect(importer).toHaveBeenCalledTimes(2);
    await act(async () => calls[1]!.arrive());
    expect(screen.getByText('سلام مریم')).toBeTruthy();
  });
});
