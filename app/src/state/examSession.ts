import type { RestoredProgress } from './progressDocument';

/** The clock saves on every tenth counted second. */
const SAVE_EVERY_SECONDS = 10;

/** What the exam session reaches outside itself: the screen's notification, saving, scrolling. */
export interface ExamHooks {
  changed(): void;
  persist(): void;
  scrollToTop(): void;
}

/**
 * The exam as the candidate re-enters it: the chosen options, the flags, the question shown and
 * the counted time, all of them saved progress. It belongs to the screen's state. Every change
 * puts new `answers` and `flags` in place, so a drawn part can tell by identity that they moved.
 */
export class ExamSession {
  answers: readonly number[];
  /** A Set keeps insertion order: a question flagged again moves to the end. */
  flags: ReadonlySet<number> = new Set();
  index = 0;
  seconds = 0;

  constructor(
    private readonly questions: number,
    private readonly hooks: ExamHooks,
  ) {
    this.answers = new Array<number>(questions).fill(0);
  }

  /** No answer, no flag, the first question and no time; the caller notifies. */
  reset(): void {
    this.answers = new Array<number>(this.questions).fill(0);
    this.flags = new Set();
    this.index = 0;
    this.seconds = 0;
  }

  /** Takes the saved members that were sound; the others keep their values. */
  restore(saved: RestoredProgress): void {
    if (saved.answers) this.answers = saved.answers;
    if (saved.flags) this.flags = new Set(saved.flags);
    if (saved.index !== undefined) this.index = saved.index;
    if (saved.seconds !== undefined) this.seconds = saved.seconds;
  }

  answeredCount(): number {
    let n = 0;
    for (const a of this.answers) if (a !== 0) n++;
    return n;
  }

  /** The home page's test: time, a moved question or an answer; flags alone do not count. */
  hasProgress(): boolean {
    return this.index > 0 || this.seconds > 0 || this.answeredCount() > 0;
  }

  /** Chooses the option for the question shown; choosing the chosen one withdraws it. */
  chooseOption(option: number): void {
    const answers = [...this.answers];
    answers[this.index] = answers[this.index] === option ? 0 : option;
    this.answers = answers;
    this.hooks.changed();
    this.hooks.persist();
  }

  toggleFlag(): void {
    const flags = new Set(this.flags);
    if (!flags.delete(this.index)) flags.add(this.index);
    this.flags = flags;
    this.hooks.changed();
    this.hooks.persist();
  }

  jumpToQuestion(question: number): void {
    this.index = question;
    this.hooks.changed();
    this.hooks.persist();
    this.hooks.scrollToTop();
  }

  /** One counted second; the caller decides whether the second counts. */
  countSecond(): void {
    this.seconds++;
    this.hooks.changed();
    if (this.seconds % SAVE_EVERY_SECONDS === 0) this.hooks.persist();
  }
}
