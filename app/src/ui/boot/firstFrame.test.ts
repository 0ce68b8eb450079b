import { describe, expect, it, vi } from 'vitest';
import { announceFirstFrame, firstFrameEvent } from './firstFrame';

function fakeWindow(
  fonts?: { status: string; ready: Promise<unknown> },
  queueTask = (task: () => void) => void setTimeout(task, 0),
) {
  return {
    requestAnimationFrame: (callback: () => void) => setTimeout(callback, 0),
    setTimeout: queueTask,
    document: { fonts },
    dispatchEvent: vi.fn(),
  };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 20));

describe('announceFirstFrame', () => {
  it.each([
    ['the font already loaded', { status: 'loaded', ready: Promise.resolve() }],
    ['no font API', undefined],
  ])('fires the event after a frame with %s', async (_case, fonts) => {
    const win = fakeWindow(fonts);
    await announceFirstFrame(win as unknown as Window);
    expect(win.dispatchEvent).toHaveBeenCalledOnce();
    expect(win.dispatchEvent.mock.calls[0]![0].type).toBe(firstFrameEvent);
  });

  it('waits for a font still loading, so the splash does not give way to invisible text', async () => {
    let fontLoaded!: () => void;
    const win = fakeWindow({
      status: 'loading',
      ready: new Promise<void>((r) => (fontLoaded = r)),
    });
    const announced = announceFirstFrame(win as unknown as Window);
    await settle();
    expect(win.dispatchEvent).not.toHaveBeenCalled();
    fontLoaded();
    await announced;
    expect(win.dispatchEvent).toHaveBeenCalledOnce();
  });

  it('resolves in a task after the frame that fired the event, so what follows is not drawn into it', async () => {
    const tasks: (() => void)[] = [];
    const win = fakeWindow({ status: 'loaded', ready: Promise.resolve() }, (task) => {
      tasks.push(task);
    });
    let resolved = false;
    const announced = announceFirstFrame(win as unknown as Window).then(() => (resolved = true));
    await settle();
    expect(win.dispatchEvent).toHaveBeenCalledOnce();
    expect(resolved).toBe(false);
    expect(tasks).toHaveLength(1);
    tasks[0]!();
    await announced;
    expect(resolved).toBe(true);
  });
});
