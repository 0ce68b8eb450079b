import { palette } from '../look/palette';
import { cardWatch } from './cardWatch';
import { imageBitmaps } from './imageBitmaps';
import { paintElement } from './paintElement';
import { pngEncoder } from './pngEncoder';

/** Every saved card is this many pixels wide, whatever its width on screen. */
export const cardImageWidth = 1080;

/** The element that carries the card key, or null when the card is not on screen. */
function findCard(cardKey: string, doc: Document = document): HTMLElement | null {
  return doc.querySelector<HTMLElement>(`[data-card-key="${CSS.escape(cardKey)}"]`);
}

/** The image's size for a card of the given size: 1080 wide, the height at the same ratio. */
function cardImageSize(width: number, height: number): { width: number; height: number } {
  return { width: cardImageWidth, height: Math.ceil((height * cardImageWidth) / width) };
}

/** The canvas at the image's size, white, scaled and moved so that it draws the card's box. */
function cleared(
  canvas: HTMLCanvasElement,
  size: { width: number; height: number },
  ratio: number,
  box: DOMRect,
): CanvasRenderingContext2D {
  // Setting the size clears the canvas and its drawing state, also at the size it had.
  canvas.width = size.width;
  canvas.height = size.height;
  const drawing = canvas.getContext('2d');
  if (drawing === null) throw new Error('no 2d canvas');
  // The card is white; so is the sliver below it that rounding the height up adds.
  drawing.fillStyle = palette.white;
  drawing.fillRect(0, 0, size.width, size.height);
  drawing.scale(ratio, ratio);
  drawing.translate(-box.left, -box.top);
  return drawing;
}

export interface CardCapture {
  /** Saves the card found by its key as a PNG, 1080 pixels wide, in standard base64. */
  capture(cardKey: string): Promise<string>;
  /**
   * Decodes the card's images, paints it and encodes its PNG, unsaved, so that a press finds
   * the PNG made already while the card has not changed, or else its code compiled, its fonts
   * ready for the canvas and its images decoded.
   */
  prepare(cardKey: string): Promise<void>;
}

/**
 * A capture of cards that keeps its canvas, its PNG worker and its decoded images from one press
 * to the next, and the last PNG while its card is unchanged. Each capture draws the card found by
 * its key whole (also where it is scrolled out of view) into a PNG 1080 pixels wide, as standard
 * base64 without line breaks, and rejects on any failure.
 *
 * The card is painted from its laid-out boxes onto a canvas of exactly the image's size at the
 * ratio 1080 / width, in the page's own font; its images are decoded from their files, which the
 * page already has. Nothing is cloned or embedded.
 */
export function cardCapture(): CardCapture {
  const encoder = pngEncoder();
  const bitmaps = imageBitmaps();
  const watch = cardWatch();
  const canvas = document.createElement('canvas');
  // One capture at a time on the one canvas: a second press waits for the first.
  let previous: Promise<unknown> = Promise.resolve();
  let kept: Promise<string> | undefined;
  const paint = async (card: HTMLElement, box: DOMRect) => {
    const { width, height } = box;
    if (!(width > 0 && height > 0)) throw new Error('the card has no size');
    const ratio = cardImageWidth / width;
    const size = cardImageSize(width, height);
    // Painted again, once, where an image decoded meanwhile was covered by what came after it.
    if (!(await paintElement(cleared(canvas, size, ratio, box), card, bitmaps))) {
      await paintElement(cleared(canvas, size, ratio, box), card, bitmaps);
    }
  };
  const pngOf = (card: HTMLElement): Promise<string> => {
    const box = card.getBoundingClientRect();
    if (kept !== undefined && watch.unchanged(card, box)) return kept;
    // Seen before it is read, so that a change while it is painted is not taken as painted.
    watch.seen(card, box);
    const made = paint(card, box).then(() => encoder.encode(canvas));
    kept = made;
    made.catch(() => {
      if (kept === made) kept = undefined;
    });
    return made;
  };
  const inTurn = <T>(step: () => Promise<T>): Promise<T> => {
    const next = previous.then(step, step);
    previous = next.catch(() => undefined);
    return next;
  };
  return {
    capture: (cardKey) =>
      inTurn(() => {
        const card = findCard(cardKey);
        if (card === null) throw new Error('the card is not on screen');
        return pngOf(card);
      }),
    prepare: async (cardKey) => {
      if (findCard(cardKey) === null) return;
      // The images decode off the page's thread while the card is painted.
      await inTurn(async () => {
        const card = findCard(cardKey);
        if (card !== null) await pngOf(card);
      });
    },
  };
}
