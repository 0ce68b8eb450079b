import type { DrawnSize, ImageBitmaps } from './paintElement';

/**
 * The page's images decoded for the canvas, by their address, at the size they are drawn, and
 * kept: the last size of each. An image element drawn onto a canvas is decoded on the page's
 * thread at its first drawing, whole (the card's logo is a 3613 x 1720 PNG, 25 MB decoded); a
 * bitmap made from the image's file is decoded off that thread, at the drawn size. An image whose
 * file cannot be had or decoded that way is drawn from its element.
 */
export function imageBitmaps(): ImageBitmaps {
  const decoded = new Map<string, { key: string; bitmap: ImageBitmap }>();
  const decoding = new Map<string, Promise<CanvasImageSource>>();
  const addressOf = (img: HTMLImageElement) => img.currentSrc || img.src;
  const keyOf = (address: string, { width, height }: DrawnSize) => `${width}x${height} ${address}`;
  const ready = (img: HTMLImageElement, size: DrawnSize) => {
    const address = addressOf(img);
    const kept = decoded.get(address);
    return kept?.key === keyOf(address, size) ? kept.bitmap : undefined;
  };
  return {
    ready,
    decode(img, size) {
      const bitmap = ready(img, size);
      if (bitmap) return Promise.resolve(bitmap);
      const address = addressOf(img);
      const key = keyOf(address, size);
      let pending = decoding.get(key);
      if (pending === undefined) {
        pending = fromFile(address, size).then(
          (made) => {
            decoded.get(address)?.bitmap.close();
            decoded.set(address, { key, bitmap: made });
            return made;
          },
          // Drawn from the element this time; the next capture asks for the file again.
          async () => {
            if (!img.complete) await img.decode();
            return img;
          },
        );
        decoding.set(key, pending);
        void pending.finally(() => decoding.delete(key));
      }
      return pending;
    },
  };
}

async function fromFile(address: string, size: DrawnSize): Promise<ImageBitmap> {
  const response = await fetch(address);
  if (!response.ok) throw new Error(`the image answered ${response.status}`);
  return createImageBitmap(await response.blob(), {
    resizeWidth: size.width,
    resizeHeight: size.height,
    resizeQuality: 'high',
  });
}
