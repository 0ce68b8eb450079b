import { palette } from '../look/palette';
import { paintElement } from './paintElement';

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

/**
 * The card found by its key, drawn whole (also where it is scrolled out of view) into a PNG
 * 1080 pixels wide, as standard base64 without line breaks. Rejects on any failure.
 *
 * The card is painted from its laid-out boxes onto a canvas of exactly the image's size at the
 * ratio 1080 / width, in the page's own font: nothing is cloned, fetched or embedded.
 */
export async function captureCard(cardKey: string): Promise<string> {
  const card = findCard(cardKey);
  if (card === null) throw new Error('the card is not on screen');
  const box = card.getBoundingClientRect();
  const { width, height } = box;
  if (!(width > 0 && height > 0)) throw new Error('the card has no size');
  const ratio = cardImageWidth / width;
  const size = cardImageSize(width, height);

  const canvas = document.createElement('canvas');
  canvas.width = size.width;
  canvas.height = size.height;
  try {
    const drawing = canvas.getContext('2d');
    if (drawing === null) throw new Error('no 2d canvas');
    // The card is white; so is the sliver below it that rounding the height up adds.
    drawing.fillStyle = palette.white;
    drawing.fillRect(0, 0, size.width, size.height);
    drawing.scale(ratio, ratio);
    drawing.translate(-box.left, -box.top);
    await paintElement(drawing, card);
    return await base64Of(await pngOf(canvas));
  } finally {
    // Lets the browser drop the pixels now rather than when the canvas is collected.
    canvas.width = 0;
    canvas.height = 0;
  }
}

function pngOf(canvas: HTMLCanvasElement): Promise<Blob> {
  return new Promise((resolve, reject) =>
    canvas.toBlob(
      (blob) => (blob ? resolve(blob) : reject(new Error('PNG encoding failed'))),
      'image/png',
    ),
  );
}

/** The blob as standard base64 text, with no line breaks. */
function base64Of(blob: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => {
      const address = reader.result as string;
      resolve(address.slice(address.indexOf(',') + 1));
    };
    reader.onerror = () => reject(reader.error ?? new Error('reading the blob failed'));
    reader.readAsDataURL(blob);
  });
}
