/** The part of the window's history the guard uses. */
export interface GuardedHistory {
  readonly state: unknown;
  pushState(data: unknown, unused: string): void;
  back(): void;
}

const GUARD = { zarvelBackGuard: true };

export function isGuardEntry(entry: unknown): boolean {
  return typeof entry === 'object' && entry !== null && 'zarvelBackGuard' in entry;
}

/**
 * Keeps exactly one extra history entry on top of the page while back requests are caught, and
 * none otherwise. Taking the entry away is a history traversal, which lands later (a `popstate`);
 * a push issued before it lands races it, and the browser may then traverse from the new entry
 * or drop the push, leaving the page with no entry or with two. So every step waits for the
 * previous removal to land, and the history is brought in line again when it does.
 */
export class HistoryGuard {
  private guarded: boolean;
  private removalsInFlight = 0;

  constructor(
    private readonly history: GuardedHistory,
    private readonly wanted: () => boolean,
  ) {
    this.guarded = isGuardEntry(history.state);
  }

  /** Brings the history in line with whether back requests are caught now. */
  sync(): void {
    if (this.removalsInFlight > 0) return;
    const wanted = this.wanted();
    if (wanted && !this.guarded) {
      this.history.pushState(GUARD, '');
      this.guarded = true;
    } else if (!wanted && this.guarded) {
      this.guarded = false;
      this.removalsInFlight++;
      this.history.back();
    }
  }

  /**
   * A `popstate`: true when it is a back request of the user's, false when it is the landing of
   * the guard's own removal.
   */
  popped(): boolean {
    this.guarded = isGuardEntry(this.history.state);
    if (this.removalsInFlight > 0) {
      this.removalsInFlight--;
      this.sync();
      return false;
    }
    return true;
  }
}
