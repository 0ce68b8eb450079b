// The card's PNG encoded and turned into base64 off the page's thread: the canvas's pixels go to
// a worker as an image bitmap (a copy the browser makes without the page's thread), which
// encodes them with the browser's own PNG encoder, the same as the canvas's. Where the worker
// cannot be had or fails, the canvas encodes on the page's thread.

/** Turns a painted canvas into its PNG as standard base64 without line breaks. */
export interface PngEncoder {
  encode(canvas: HTMLCanvasElement): Promise<string>;
}

interface Reply {
  id: number;
  base64?: string;
  error?: string;
}

/** The worker's whole script: it can import nothing, so it is written as one plain function. */
function encoderWorker() {
  const scope = self as unknown as {
    onmessage: ((event: MessageEvent<{ id: number; bitmap: ImageBitmap }>) => void) | null;
    postMessage(reply: Reply): void;
    FileReaderSync: new () => { readAsDataURL(blob: Blob): string };
  };
  scope.onmessage = async ({ data: { id, bitmap } }) => {
    try {
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      canvas.getContext('2d')!.drawImage(bitmap, 0, 0);
      bitmap.close();
      const blob = await canvas.convertToBlob({ type: 'image/png' });
      const address = new scope.FileReaderSync().readAsDataURL(blob);
      scope.postMessage({ id, base64: address.slice(address.indexOf(',') + 1) });
    } catch (error) {
      scope.postMessage({ id, error: String(error) });
    }
  };
}

/** The worker, from a script made in the page (the page's policy allows scripts of blob: URLs). */
function startWorker(): Worker | undefined {
  if (typeof Worker === 'undefined' || typeof OffscreenCanvas === 'undefined') return undefined;
  const source = new Blob([`(${encoderWorker.toString()})()`], { type: 'text/javascript' });
  const address = URL.createObjectURL(source);
  try {
    return new Worker(address);
  } catch {
    return undefined;
  } finally {
    URL.revokeObjectURL(address);
  }
}

/** An encoder with one worker, started now so that it is ready once the card is painted. */
export function pngEncoder(): PngEncoder {
  let worker = startWorker();
  let nextId = 0;
  const waiting = new Map<number, { resolve(base64: string): void; reject(error: Error): void }>();
  const failAll = () => {
    worker?.terminate();
    worker = undefined;
    for (const { reject } of waiting.values()) reject(new Error('the PNG worker failed'));
    waiting.clear();
  };
  if (worker) {
    worker.onmessage = ({ data }: MessageEvent<Reply>) => {
      const call = waiting.get(data.id);
      waiting.delete(data.id);
      if (data.base64 !== undefined) call?.resolve(data.base64);
      else call?.reject(new Error(data.error ?? 'PNG encoding failed'));
    };
    worker.onerror = failAll;
  }

  const inWorker = async (canvas: HTMLCanvasElement, to: Worker) => {
    const bitmap = await createImageBitmap(canvas);
    const id = nextId++;
    return new Promise<string>((resolve, reject) => {
      waiting.set(id, { resolve, reject });
      to.postMessage({ id, bitmap }, [bitmap]);
    });
  };
  return {
    async encode(canvas) {
      if (worker) {
        try {
          return await inWorker(canvas, worker);
        } catch {
          failAll();
        }
      }
      return base64Of(await pngOf(canvas));
    },
  };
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
