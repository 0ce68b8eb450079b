// @vitest-environment jsdom
import { act, cleanup } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { examData } from '../../model/testing/testFixtures';
import { firstFrameEvent } from './firstFrame';
import { decodeExamData, timing } from './decodeExamData';
import { dataFile, readExamText } from './readExamText';
import { startPage } from './startPage';
import { appTitle } from '../../texts';

let container: HTMLElement;
let frames: number;
const countFrame = () => frames++;

beforeEach(() => {
  container = document.createElement('div');
  document.body.append(container);
  frames = 0;
  window.addEventListener(firstFrameEvent, countFrame);
});

afterEach(() => {
  window.removeEventListener(firstFrameEvent, countFrame);
  container.remove();
  cleanup();
});

function answering(response: () => Promise<Response>) {
  return vi.fn((_input: RequestInfo | URL) => response());
}

describe('startPage', () => {
  it('fetches the document relative to the page, draws the screen and announces the first frame', async () => {
    const fetchFile = answering(async () => new Response(JSON.stringify(examData())));
    await act(async () => {
      expect(await startPage(container, decodeExamData(readExamText(fetchFile)))).toBe(true);
    });
    expect(fetchFile).toHaveBeenCalledWith(dataFile);
    expect(container.textContent).toContain(appTitle);
    await vi.waitFor(() => expect(frames).toBe(1));
    expect(performance.getEntriesByName(timing.decode)).toHaveLength(1);
  });

  it.each([
    ['a refusal', async () => new Response('not found', { status: 404 })],
    ['an empty document', async () => new Response('')],
    ['text that is not JSON', async () => new Response('{"demo":')],
    ['no reply at all', async () => Promise.reject(new TypeError('Failed to fetch'))],
  ])('stops quietly on %s: no screen, no first frame', async (_case, response) => {
    const fetchFile = answering(response);
    expect(await startPage(container, decodeExamData(readExamText(fetchFile)))).toBe(false);
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(container.childElementCount).toBe(0);
    expect(frames).toBe(0);
  });
});
