import { replyStatus, retryMs } from '../hostProtocol';
import type { HostBridge } from '../state/hostBridge';
import type { LauncherRequests } from './launcherRequests';
import { SaveQueue, type Save } from './saveQueue';

/** The ping's rhythm, counted from the start of the shell. */
export const pingMs = 15_000;

export interface ShellPorts {
  launcher: LauncherRequests;
  /** Runs the callback once, after the next painted frame (see `afterPaint`). */
  afterPaint(run: () => void): void;
  /** Shows the save-failure line for good. */
  showSaveFailure(): void;
  /** Starts the page's own script; the progress is in by then. */
  startPage(): void;
}

const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/**
 * The page shell's part between the page and the launcher: the progress text and its saves, the
 * word that another page saves now, and the signs of life. Which page saves is the launcher's
 * rule and whether this one is superseded the page's state; the shell only passes the word on.
 */
export class Shell implements Omit<HostBridge, 'openLink' | 'downloadCard'> {
  private readonly ports: ShellPorts;
  private progress = '{}';
  private readonly saves: SaveQueue;
  private readonly supersededListeners: (() => void)[] = [];
  /** Counts this page's claims: a refusal answered to a request sent before the latest is moot. */
  private claims = 0;
  /** The close signal has gone since the page was last shown. */
  private closed = false;

  constructor(ports: ShellPorts) {
    this.ports = ports;
    this.saves = new SaveQueue({
      send: (save) => this.send(save),
      beacon: (save) => void ports.launcher.beaconSave(save),
      afterPaint: (run) => ports.afterPaint(run),
    });
  }

  /** Reads the progress, then starts the page; pings from now on. */
  start(): Promise<void> {
    setInterval(() => this.ping(), pingMs);
    return this.boot();
  }

  // --- The host bridge -------------------------------------------------------------------------

  readonly readProgress = (): string => this.progress;

  readonly saveProgress = (text: string): void => {
    this.progress = text;
    this.saves.add(text);
  };

  readonly onSuperseded = (listener: () => void): void => {
    this.supersededListeners.push(listener);
  };

  /**
   * Makes this page the saving one again and gives the progress the launcher holds now. It waits
   * for the saves on their way, so none of them can land after the claim.
   */
  readonly continueHere = async (): Promise<string> => {
    await this.saves.settled();
    const reply = await this.ports.launcher.readProgress();
    if (reply.status === replyStatus.tryAgain) throw new Error('the progress cannot be read now');
    const text = await reply.text();
    this.saves.dropWaiting();
    this.progress = text;
    this.claims++;
    return text;
  };

  // --- The page's visibility ----------------------------------------------------------------

  /**
   * The page is hidden or unloads: the newest save and the close signal go out now. A browser
   * may drop what a closing page sends at unload, and a quitting Firefox drops all but beacons
   * even as the page is hidden: the save goes as a beacon too (see `SaveQueue.sendNow`).
   */
  leaving(): void {
    this.saves.sendNow();
    if (this.closed) return;
    this.closed = true;
    this.ports.launcher.close();
  }

  /** The page shows again after it was hidden: a ping tells the launcher it is still here. */
  shown(): void {
    if (!this.closed) return;
    this.closed = false;
    this.ping();
  }

  // --- Inside ---------------------------------------------------------------------------------

  /**
   * The boot's read of the progress. A read the launcher could not make is asked again until it
   * succeeds, the splash kept: the page never starts on a progress it could not read. No reply at
   * all means the launcher is gone, and the page never starts.
   */
  private async boot(): Promise<void> {
    try {
      for (;;) {
        const reply = await this.ports.launcher.readProgress();
        if (reply.status !== replyStatus.tryAgain) {
          this.progress = await reply.text();
          break;
        }
        await wait(retryMs);
      }
    } catch {
      return;
    }
    this.ports.startPage();
  }

  private async send(save: Save): Promise<void> {
    const since = this.claims;
    try {
      const reply = await this.ports.launcher.saveProgress(save);
      if (reply.status === replyStatus.takenOver) this.supersede(since);
      else if (!reply.ok) this.ports.showSaveFailure();
    } catch {
      this.ports.showSaveFailure();
    }
  }

  private ping(): void {
    const since = this.claims;
    this.ports.launcher.ping().then(
      (reply) => {
        if (reply.status === replyStatus.takenOver) this.supersede(since);
      },
      () => {},
    );
  }

  /** Another page saves now: the waiting save is dropped and the page told. */
  private supersede(claimsAtSend: number): void {
    if (claimsAtSend !== this.claims) return;
    this.saves.dropWaiting();
    for (const listener of this.supersededListeners) listener();
  }
}
