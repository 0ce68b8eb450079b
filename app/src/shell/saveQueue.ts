/** One save of a page load: the progress text and its number, from 1 up. */
export interface Save {
  text: string;
  sequence: number;
}

export interface SaveQueuePorts {
  /** Sends the save and settles once the launcher has answered it, or failed to; never rejects. */
  send(save: Save): Promise<void>;
  /** Sends the save once more as a beacon, whose answer nobody reads. */
  beacon(save: Save): void;
  /** Runs the callback once, after the next frame is painted (or soon when none comes). */
  afterPaint(run: () => void): void;
}

/**
 * The page's saves on their way to the launcher: one at a time, each started after the frame
 * that showed its change, and only the newest of those waiting, since each holds the whole
 * progress. The launcher keeps a page's newest save by its number, so the newest can go out at
 * once beside the one on its way when the page goes away, and the same save twice is written once.
 */
export class SaveQueue {
  private readonly ports: SaveQueuePorts;
  private sequence = 0;
  /** The newest save not yet on its way. */
  private waiting: Save | undefined;
  private queued: Promise<void> | undefined;
  /** The saves sent and not yet answered. */
  private readonly onTheWay = new Map<Save, Promise<void>>();
  /** The number of the newest save sent as a beacon. */
  private beaconed = 0;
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

  /**
   * The page is going away: the newest save goes out now, unless it is already on its way. A
   * browser that quits with the page may drop every request but a beacon, so the newest save not
   * yet answered also goes as one, once.
   */
  sendNow(): void {
    const save = this.take();
    if (save) void this.track(save);
    let newest: Save | undefined;
    for (const sent of this.onTheWay.keys()) {
      if (sent.sequence > (newest?.sequence ?? this.beaconed)) newest = sent;
    }
    if (!newest) return;
    this.beaconed = newest.sequence;
    this.ports.beacon(newest);
  }

  /** Forgets the save that has not left: another page saves, or the file's text replaces it. */
  dropWaiting(): void {
    this.waiting = undefined;
  }

  /** Resolves once no save is on its way. */
  async settled(): Promise<void> {
    while (this.onTheWay.size > 0) await Promise.all(this.onTheWay.values());
  }

  private next(): void {
    if (this.queued) return;
    const save = this.take();
    if (!save) return;
    this.queued = this.track(save).then(() => {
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

  private track(save: Save): Promise<void> {
    const sent = this.ports.send(save).finally(() => this.onTheWay.delete(save));
    this.onTheWay.set(save, sent);
    return sent;
  }
}
