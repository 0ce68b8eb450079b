/**
 * What the page shell offers the page: the saved progress, saves, outside links, downloads, and
 * word of a newer page of the launcher that saves in this one's place.
 */
export interface HostBridge {
  /** The saved progress text; "{}" when nothing valid is stored. */
  readProgress(): string;
  /**
   * Keeps the text as the progress from now on and sends it to the launcher after the next
   * frame; a newer text replaces one not yet sent.
   */
  saveProgress(text: string): void;
  /** Opens an https address in a new window; anything else is ignored. */
  openLink(address: string): void;
  /** Saves a PNG, given as base64 text, as a download. */
  downloadCard(base64: string): void;
  /**
   * Calls the listener each time the launcher answers that another page of it saves now (a
   * save's or a ping's refusal). From then on this page's saves are refused, so the page stops
   * sending them until `continueHere`.
   */
  onSuperseded(listener: () => void): void;
  /**
   * Makes this page the saving one again; resolves with the progress the launcher holds, or
   * rejects, still superseded, when the launcher does not answer or cannot read the progress now.
   */
  continueHere(): Promise<string>;
}
