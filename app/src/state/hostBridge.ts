/**
 * What the page shell offers the page: the saved progress, saves, outside links, downloads, and
 * word of a newer page of the launcher that saves in this one's place.
 */
export interface HostBridge {
  /** The saved progress text; "{}" when nothing valid is stored. */
  readProgress(): string;
  /** Keeps the text as the progress from now on and queues its delivery to the launcher. */
  saveProgress(text: string): void;
  /** Opens an https address in a new window; anything else is ignored. */
  openLink(address: string): void;
  /** Saves a PNG, given as base64 text, as a download. */
  downloadCard(base64: string): void;
  /**
   * Calls the listener whenever another page of the launcher has become the saving one (at once
   * if it already has). From then on saves are kept as the progress but not sent.
   */
  onSuperseded(listener: () => void): void;
  /**
   * Makes this page the saving one again; resolves with the progress the launcher holds, or
   * rejects, still superseded, when the launcher does not answer.
   */
  continueHere(): Promise<string>;
}
