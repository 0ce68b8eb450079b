// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { paintElement, type ImageBitmaps } from './paintElement';

type Box = [left: number, top: number, width: number, height: number];

/** A root with an image and, after it in the order, a filled box; each at the given place. */
function card(image: Box, after: Box) {
  const root = document.createElement('div');
  root.innerHTML =
    '<img src="logo.png" style="opacity:1"><div style="opacity:1;background-color:red"></div>';
  const place = (el: Element, [left, top, width, height]: Box) =>
    (el.getBoundingClientRect = () => new DOMRect(left, top, width, height));
  root.style.opacity = '1';
  place(root, [0, 0, 200, 200]);
  place(root.children[0]!, image);
  place(root.children[1]!, after);
  return root;
}

/** A context that keeps what was drawn, in order. */
function recordingContext() {
  const drawn: string[] = [];
  const ctx = {
    globalAlpha: 1,
    fillStyle: '',
    getTransform: () => ({ a: 1, d: 1, e: 0, f: 0 }),
    save() {},
    restore() {},
    setTransform() {},
    fill() {
      drawn.push(`fill ${ctx.fillStyle}`);
    },
    fillRect() {
      drawn.push(`fill ${ctx.fillStyle}`);
    },
    drawImage(source: unknown) {
      drawn.push(`image ${String(source)}`);
    },
  };
  return { ctx: ctx as unknown as CanvasRenderingContext2D, drawn };
}

/** Bitmaps that are decoded at once, or only when the test says so. */
function bitmaps(atOnce: boolean) {
  let finish = () => {};
  let decoded = atOnce;
  const bitmap = 'bitmap';
  const images: ImageBitmaps = {
    ready: () => (decoded ? (bitmap as unknown as ImageBitmap) : undefined),
    decode: () =>
      decoded
        ? Promise.resolve(bitmap as unknown as ImageBitmap)
        : new Promise((resolve) => {
            finish = () => {
              decoded = true;
              resolve(bitmap as unknown as ImageBitmap);
            };
          }),
  };
  return { images, finish: () => finish() };
}

beforeEach(() => {
  vi.stubGlobal(
    'Path2D',
    class {
      moveTo() {}
      lineTo() {}
      ellipse() {}
      closePath() {}
    },
  );
});
afterEach(() => vi.unstubAllGlobals());

describe('paintElement with an image still decoding', () => {
  it.each([
    {
      case: 'an image decoded already is drawn in its place in the order',
      atOnce: true,
      after: [120, 0, 50, 50] as Box,
      whole: true,
      drawn: ['image bitmap', 'fill rgb(255, 0, 0)'],
    },
    {
      case: 'an image decoded meanwhile is drawn once decoded, nothing being over it',
      atOnce: false,
      after: [120, 0, 50, 50] as Box,
      whole: true,
      drawn: ['fill rgb(255, 0, 0)', 'image bitmap'],
    },
    {
      case: 'an image decoded meanwhile under a later box asks for a painting again',
      atOnce: false,
      after: [50, 10, 100, 20] as Box,
      whole: false,
      drawn: ['fill rgb(255, 0, 0)'],
    },
  ])('$case', async ({ atOnce, after, whole, drawn: expected }) => {
    const { ctx, drawn } = recordingContext();
    const { images, finish } = bitmaps(atOnce);
    const painting = paintElement(ctx, card([0, 0, 100, 50], after), images);
    finish();
    expect(await painting).toBe(whole);
    // The document gives no colour for boxes that set none; only the red box's fill counts.
    expect(drawn.filter((d) => d !== 'fill ')).toEqual(expected);
  });
});
