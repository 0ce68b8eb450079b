import { createContext, destroyContext, domToForeignObjectSvg } from 'modern-screenshot';
import { palette } from '../look/palette';
import { fontFamily, fontFile } from '../look/typography';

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
 * The card is cloned into an SVG foreign object with its images and the page font inlined
 * (the image cannot fetch anything itself), and that SVG is drawn onto a canvas of exactly the
 * image's size at the ratio 1080 / width.
 */
export async function captureCard(cardKey: string): Promise<string> {
  const card = findCard(cardKey);
  if (card === null) throw new Error('the card is not on screen');
  const { width, height } = card.getBoundingClientRect();
  if (!(width > 0 && height > 0)) throw new Error('the card has no size');
  const ratio = cardImageWidth / width;
  const size = cardImageSize(width, height);

  const context = await createContext(card, {
    width,
    height,
    scale: ratio,
    font: { cssText: await pageFontCss() },
  });
  let svg: SVGElement;
  try {
    svg = await domToForeignObjectSvg(context);
  } finally {
    destroyContext(context);
  }
  const image = await loadSvg(svg);

  const canvas = document.createElement('canvas');
  canvas.width = size.width;
  canvas.height = size.height;
  try {
    const drawing = canvas.getContext('2d');
    if (drawing === null) throw new Error('no 2d canvas');
    // The card is white; so is the sliver below it that rounding the height up adds.
    drawing.fillStyle = palette.white;
    drawing.fillRect(0, 0, size.width, size.height);
    drawing.drawImage(image, 0, 0, width * ratio, height * ratio);
    return await base64Of(await pngOf(canvas));
  } finally {
    // Lets the browser drop the pixels now rather than when the canvas is collected.
    canvas.width = 0;
    canvas.height = 0;
  }
}

let fontCss: Promise<string> | null = null;

/**
 * The page font as an @font-face rule with the file inlined, made once. The page registers its
 * face through the font API, not a style sheet, so the capture cannot find it on its own.
 */
function pageFontCss(): Promise<string> {
  fontCss ??= fetch(fontFile)
    .then((reply) => {
      if (!reply.ok) throw new Error(`font: HTTP ${reply.status}`);
      return reply.blob();
    })
    .then(dataAddressOf)
    .then(
      (address) =>
        `@font-face { font-family: '${fontFamily}'; src: url(${address}) format('truetype'); ` +
        `font-weight: 100 900; font-style: normal; }`,
    );
  // A failed load is tried again on the next press.
  fontCss.catch(() => (fontCss = null));
  return fontCss;
}

async function loadSvg(svg: SVGElement): Promise<HTMLImageElement> {
  // A data address, not a blob one: Chromium taints the canvas for a foreign object drawn from
  // a blob, and a tainted canvas cannot be read back.
  const text = new XMLSerializer().serializeToString(svg);
  const image = new Image();
  image.decoding = 'sync';
  image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(text);
  await image.decode();
  return image;
}

function pngOf(canvas: HTMLCanvasElement): Promise<Blob> {
  return new Promise((resolve, reject) =>
    canvas.toBlob(
      (blob) => (blob ? resolve(blob) : reject(new Error('PNG encoding failed'))),
      'image/png',
    ),
  );
}

/** The blob as a base64 data address: standard alphabet, no line breaks. */
function dataAddressOf(blob: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(reader.result as string);
    reader.onerror = () => reject(reader.error ?? new Error('reading the blob failed'));
    reader.readAsDataURL(blob);
  });
}

async function base64Of(blob: Blob): Promise<string> {
  const address = await dataAddressOf(blob);
  return address.slice(address.indexOf(',') + 1);
}
