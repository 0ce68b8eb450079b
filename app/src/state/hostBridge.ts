/** What the page shell offers the page: the saved progress, saves, outside links, downloads. */
export interface HostBridge {
  /** The saved progress text; "{}" when nothing valid is stored. */
  readProgress(): string;
  /** Keeps the text as the progress from now on and queues its delivery to the launcher. */
  saveProgress(text: string): void;
  /** Opens an https address in a new window; anything else is ignored. */
  openLink(address: string): void;
  /** Saves a PNG, given as base64 text, as a download. */
  downloadCard(base64: string): void;
}
