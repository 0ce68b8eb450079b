/** One save of a page load: the progress text and its number, from 1 up. */
export interface Save {
  text: string;
  sequence: number;
}

export interface SaveQueuePorts {
  /** Sends the save and settles once the launcher has answered it, or failed to; never rejects. */
  send(save: Save): Promise<void>;
  /** Runs the callback once, after the next frame is painted (or soon when none comes). */
  afterPaint(run: () => void): void;
}

/**
 * The page's saves on their way to the launcher: one at a time, each started after the frame
 * that showed its change, and only the newest of those waiting, since each holds the whole
 * progress. The launcher keeps a page's newest save by its number, so the newest can go out at
 * once beside the one on its way when the page goes away.
 */
export class SaveQueue {
  private readonly ports: SaveQueuePorts;
  private sequence = 0;
  /** The newest save not yet on its way. */
  private waiting: Save | undefined;
  private queued: Promise<void> | undefined;
  private readonly onTheWay = new Set<Promise<void>>();
  private paintAwaited = false;

  constructor(ports: SaveQueuePorts) {
    this.ports = ports;
  }

  /** Takes the text as the newest save; it goes out after the next painted frame. */
  add(text: string): void {
    this.waiting = { text, sequence: ++this.sequence };
    if (this.paintAwaited) return;
    this.paintAwaited = true;
    this.ports.afterPaint(() => {
      this.paintAwaited = false;
      this.next();
    });
  }

  /** The page is going away: the newest save goes out now, unless it is already on its way. */
  sendNow(): void {
    const save = this.take();
    if (save) this.track(this.ports.send(save));
  }

  /** Forgets the save that has not left: another page saves, or the file's text replaces it. */
  dropWaiting(): void {
    this.waiting = undefined;
  }

  /** Resolves once no save is on its way. */
  async settled(): Promise<void> {
    while (this.onTheWay.size > 0) await Promise.all(this.onTheWay);
  }

  private next(): void {
    if (this.queued) return;
    const save = this.take();
    if (!save) return;
    this.queued = this.track(this.ports.send(save)).then(() => {
      this.queued = undefined;
      // A save still waiting for its frame goes once that frame is painted.
      if (!this.paintAwaited) this.next();
    });
  }

  private take(): Save | undefined {
    const save = this.waiting;
    this.waiting = undefined;
    return save;
  }

  private track(sent: Promise<void>): Promise<void> {
    this.onTheWay.add(sent);
    return sent.finally(() => this.onTheWay.delete(sent));
  }
}
