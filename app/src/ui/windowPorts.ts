import type { HostBridge, ScreenPorts } from '../state';
import type { CardCapture } from './sharing/captureCard';

// The shell defines the bridge as global functions before the page's script runs.
declare global {
  function readProgress(): string;
  function saveProgress(text: string): void;
  function openLink(address: string): void;
  function downloadCard(base64: string): void;
  function onSuperseded(listener: () => void): void;
  function continueHere(): Promise<string>;
}

/** The bridge of the page shell; each call looks the global up when it is made. */
const shellBridge: HostBridge = {
  readProgress: () => readProgress(),
  saveProgress: (text) => saveProgress(text),
  openLink: (address) => openLink(address),
  downloadCard: (base64) => downloadCard(base64),
  onSuperseded: (listener) => onSuperseded(listener),
  continueHere: () => continueHere(),
};

// Only the report card captures: its script comes after the first frame.
const cardCapture = () => import('./sharing/captureCard');

/** The card capture's script, fetched with the screen's other later parts. */
export const laterCardCapture = {
  load: () =>
    cardCapture().then(
      () => undefined,
      () => undefined,
    ),
};

/** The ports of the real window: the shell's bridge, the clipboard, a timer, the card capture. */
export function windowPorts(): ScreenPorts {
  let capture: Promise<CardCapture> | undefined;
  const cardCaptureOnce = () => {
    if (capture === undefined) {
      // The capture keeps its canvas and worker; a script that failed to load is asked again.
      const loading = cardCapture().then((script) => script.cardCapture());
      loading.catch(() => {
        if (capture === loading) capture = undefined;
      });
      capture = loading;
    }
    return capture;
  };
  return {
    host: shellBridge,
    writeClipboard: (text) => navigator.clipboard.writeText(text),
    every: (periodMs, tick) => {
      const timer = window.setInterval(tick, periodMs);
      return () => window.clearInterval(timer);
    },
    captureCard: async (cardKey) => (await cardCaptureOnce()).capture(cardKey),
    prepareCard: (cardKey) => {
      // After the frames that the report's showing asks for, when nothing else waits.
      requestIdleCallback(
        () => {
          cardCaptureOnce().then(
            (card) => card.prepare(cardKey).catch(() => undefined),
            () => undefined,
          );
        },
        { timeout: 2000 },
      );
    },
  };
}
