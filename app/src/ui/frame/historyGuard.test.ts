import { describe, expect, it } from 'vitest';
import { HistoryGuard, isGuardEntry, type GuardedHistory } from './historyGuard';

/**
 * A window's history whose back traversals land later, when `land` is called, as a browser's do.
 * A push while a traversal is on its way is the race the guard must never start.
 */
class LateHistory implements GuardedHistory {
  entries: unknown[] = [null];
  index = 0;
  traversals = 0;
  raced = false;
  onPop: () => void = () => {};

  get state() {
    return this.entries[this.index];
  }
  get guardEntries() {
    return this.entries.slice(0, this.index + 1).filter(isGuardEntry).length;
  }
  pushState(data: unknown) {
    if (this.traversals > 0) this.raced = true;
    this.entries = [...this.entries.slice(0, this.index + 1), data];
    this.index++;
  }
  back() {
    this.traversals++;
  }
  /** The traversals on their way land, each with its popstate. */
  land() {
    while (this.traversals > 0) {
      this.traversals--;
      this.index = Math.max(0, this.index - 1);
      this.onPop();
    }
  }
}

function setUp() {
  const history = new LateHistory();
  let wanted = false;
  const userBacks: number[] = [];
  const guard = new HistoryGuard(history, () => wanted);
  history.onPop = () => {
    if (guard.popped()) userBacks.push(history.index);
  };
  const want = (value: boolean) => {
    wanted = value;
    guard.sync();
  };
  return { history, guard, want, userBacks };
}

describe('the history guard', () => {
  // Each step is a state update; the traversals land only after all of them, as on a busy page.
  it.each([
    ['a page that catches back', [true], 1],
    ['an overlay opened and closed', [true, false], 0],
    ['a dialog confirmed into a page that catches back', [true, false, true], 1],
    ['repeated round trips', [true, false, true, false, true, false, true], 1],
    ['updates that change nothing', [true, true, false, false], 0],
  ])('%s leaves one guard entry or none', (_case, steps, entries) => {
    const { history, want, userBacks } = setUp();
    for (const step of steps) want(step);
    history.land();
    expect(history.raced).toBe(false);
    expect(history.guardEntries).toBe(entries);
    expect(history.entries.length).toBeLessThanOrEqual(2);
    expect(userBacks).toEqual([]);
  });

  it("takes a user's back that pops the entry as a back request, and puts the entry back", () => {
    const { history, guard, want, userBacks } = setUp();
    want(true);
    history.back();
    history.land();
    expect(userBacks).toEqual([0]);
    guard.sync();
    expect(history.guardEntries).toBe(1);
  });

  it('finds its entry already in place after a reload', () => {
    const history = new LateHistory();
    history.pushState({ zarvelBackGuard: true });
    new HistoryGuard(history, () => true).sync();
    expect(history.guardEntries).toBe(1);
  });
});
