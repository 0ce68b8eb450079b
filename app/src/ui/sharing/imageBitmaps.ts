import type { ImageBitmaps } from './paintElement';

/**
 * The page's images decoded for the canvas once, by their address, and kept. An image element
 * drawn onto a canvas is decoded on the page's thread at its first drawing (the card's logo is a
 * large PNG); a bitmap made from the image's file is decoded off that thread. An image whose
 * file cannot be had or decoded that way is drawn from its element.
 */
export function imageBitmaps(): ImageBitmaps {
  const decoded = new Map<string, ImageBitmap>();
  const decoding = new Map<string, Promise<CanvasImageSource>>();
  const addressOf = (img: HTMLImageElement) => img.currentSrc || img.src;
  return {
    ready: (img) => decoded.get(addressOf(img)),
    decode(img) {
      const address = addressOf(img);
      const bitmap = decoded.get(address);
      if (bitmap) return Promise.resolve(bitmap);
      let pending = decoding.get(address);
      if (pending === undefined) {
        pending = fromFile(address).then(
          (made) => {
            decoded.set(address, made);
            return made;
          },
          // Drawn from the element this time; the next capture asks for the file again.
          async () => {
            if (!img.complete) await img.decode();
            return img;
          },
        );
        decoding.set(address, pending);
        void pending.finally(() => decoding.delete(address));
      }
      return pending;
    },
  };
}

async function fromFile(address: string): Promise<ImageBitmap> {
  const response = await fetch(address);
  if (!response.ok) throw new Error(`the image answered ${response.status}`);
  return createImageBitmap(await response.blob());
}
