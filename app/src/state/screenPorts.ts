import type { HostBridge } from './hostBridge';

/** What the drawn screen lends the state: its scroll position and keyboard focus. */
export interface ScreenView {
  /** Jumps the page area to the top at once, if it is attached. */
  scrollToTop(): void;
  /** Takes the keyboard focus away from whatever field holds it. */
  blurFocus(): void;
}

/** Everything outside the state that its operations reach, so tests can stand in for each. */
export interface ScreenPorts {
  host: HostBridge;
  /** Resolves when the text is on the system clipboard; rejects on any failure. */
  writeClipboard(text: string): Promise<void>;
  /** Calls the tick every period until the returned function is called. */
  every(periodMs: number, tick: () => void): () => void;
  /** The report card, found by its key, as PNG bytes in base64; rejects on any failure. */
  captureCard(cardKey: string): Promise<string>;
  /**
   * Readies the capture of the card, found by its key, while the page is idle, so that the first
   * press costs no more than a later one. Fails silently: a capture readies itself anyway.
   */
  prepareCard(cardKey: string): void;
}
