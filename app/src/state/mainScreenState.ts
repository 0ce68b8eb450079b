import {
  blankSheet,
  gradeAnswers,
  toPersianDigits,
  type ExamData,
  type ScoreSheet,
} from '../model';
import { countOf, filterCountText } from './countText';
import { provinceFilterOf } from './provinceFilter';
import {
  gradeQuestion,
  imageFailedNotice,
  invitationText,
  restartQuestion,
  saveFailedNotice,
} from '../texts';
import { OverlayStack } from './overlayStack';
import type { Dialog, Notice, OpenDialog, Sheet } from './overlays';
import type { PageId } from './pageId';
import { encodeProgress, restoreProgress } from './progressDocument';
import type { ScreenPorts, ScreenView } from './screenPorts';

/** The host window's lifecycle as the screen sees it: only `resumed` is the foreground. */
export type Lifecycle = 'resumed' | 'inactive' | 'hidden';

/** 0 keeps the data order; 1 to 3 sort by the rank of 1403, 1404 and the 1405 estimate. */
export type SortColumn = 0 | 1 | 2 | 3;

const TICK_MS = 1000;
/** The clock saves on every tenth counted second. */
const SAVE_EVERY_SECONDS = 10;
const NO_VIEW: ScreenView = { scrollToTop() {}, blurFocus() {} };

/** The quick-entry texts that show a sheet's tallies. */
function quickFieldsOf(sheet: ScoreSheet): string[][] {
  return sheet.tallies.map((tally) => tally.map((n) => toPersianDigits(n)));
}

/**
 * The one state of the screen: what the candidate chose and did, the page shown, and the overlays
 * over it. Pages draw from it and change it only through its operations; every operation that
 * changes what is drawn ends in one notification, and every change that belongs to the saved
 * progress is followed by `persist`.
 */
export class MainScreenState {
  readonly data: ExamData;

  // Set by `start`, as a boot sets them.
  gradedFromExam!: boolean;
  province!: string;
  quota!: string;
  provinceFilter!: string;
  savedProvince!: string;
  savedQuota!: string;
  page!: PageId;
  introSeen!: boolean;
  index!: number;
  seconds!: number;
  sortColumn!: SortColumn;
  sortReversed!: boolean;
  resumed = true;
  answers!: number[];
  /** A Set keeps insertion order: a question flagged again moves to the end. */
  flags!: Set<number>;
  scoreSheet!: ScoreSheet;
  /** Marks the report card for image capture. */
  readonly cardKey = 'zarvel-report-card';
  /** Per subject the texts of the correct, wrong and blank fields of the quick entry. */
  quickFields!: string[][];
  /** Another window of the launcher saves now; this one shows a notice over everything. */
  superseded = false;

  private readonly ports: ScreenPorts;
  private view: ScreenView = NO_VIEW;
  private readonly stopTimer: () => void;
  private disposed = false;
  private readonly listeners = new Set<() => void>();
  private revision = 0;
  private readonly overlays = new OverlayStack(() => this.changed());

  constructor(data: ExamData, ports: ScreenPorts) {
    this.data = data;
    this.ports = ports;
    let text: string | null;
    try {
      text = ports.host.readProgress();
    } catch {
      text = null;
    }
    this.start(text);
    this.stopTimer = ports.every(TICK_MS, () => this.examTick());
    try {
      ports.host.onSuperseded(() => this.supersede());
    } catch {
      // Without the shell's function this screen simply stays the one that saves.
    }
  }

  /**
   * Everything a boot sets, then what the saved progress restores (null: it could not be read).
   * Creation runs it, and so does taking the saving back from another window.
   */
  private start(text: string | null): void {
    this.gradedFromExam = false;
    this.province = '';
    this.quota = '';
    this.provinceFilter = '';
    this.savedProvince = '';
    this.savedQuota = '';
    this.page = 'intro';
    this.introSeen = false;
    this.index = 0;
    this.seconds = 0;
    this.sortColumn = 3;
    this.sortReversed = false;
    this.answers = new Array<number>(this.data.bank.length).fill(0);
    this.flags = new Set();
    this.scoreSheet = blankSheet(this.data);
    this.quickFields = quickFieldsOf(this.scoreSheet);
    if (text !== null) this.restore(text);
  }

  private restore(text: string): void {
    const saved = restoreProgress(text, this.data);
    if (saved.introSeen) {
      this.introSeen = true;
      this.page = 'welcome';
    }
    if (saved.province !== undefined && saved.quota !== undefined) {
      this.province = saved.province;
      this.quota = saved.quota;
      if (this.introSeen) {
        this.page = 'home';
      }
    }
    if (saved.answers) this.answers = saved.answers;
    if (saved.flags) this.flags = new Set(saved.flags);
    if (saved.index !== undefined) this.index = saved.index;
    if (saved.seconds !== undefined) this.seconds = saved.seconds;
  }

  // --- Subscription, for the drawn screen -------------------------------------------------

  /** Registers a listener called after every state update; returns its removal. */
  readonly subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  /** Changes with every state update, so a drawn screen knows when to draw again. */
  readonly getRevision = (): number => this.revision;

  private changed(): void {
    this.revision++;
    for (const listener of [...this.listeners]) listener();
  }

  /** The drawn screen lends its scroll position and focus; returns the detach. */
  attachView(view: ScreenView): () => void {
    this.view = view;
    return () => {
      if (this.view === view) this.view = NO_VIEW;
    };
  }

  /** The screen is torn down: no more ticks, notices or dialogs. */
  dispose(): void {
    this.disposed = true;
    this.stopTimer();
    this.view = NO_VIEW;
    this.overlays.close();
  }

  // --- Saving -------------------------------------------------------------------------------

  private supersede(): void {
    if (this.disposed || this.superseded) return;
    this.superseded = true;
    this.changed();
  }

  /**
   * The superseded notice's button: this window saves again and shows what the file holds, as a
   * fresh start of the page would. When the launcher does not answer, the notice stays.
   */
  async continueHere(): Promise<void> {
    let text: string;
    try {
      text = await this.ports.host.continueHere();
    } catch {
      return;
    }
    if (this.disposed) return;
    this.overlays.clear();
    this.view.blurFocus();
    this.view.scrollToTop();
    this.start(text);
    this.superseded = false;
    this.changed();
  }

  persist(): void {
    // Another window saves now: this one's changes are not sent, and taking the saving back
    // starts again from the file.
    if (this.superseded) return;
    const text = encodeProgress({
      introSeen: this.introSeen,
      province: this.province,
      quota: this.quota,
      version: this.data.version,
      answers: this.answers,
      flags: [...this.flags],
      index: this.index,
      seconds: this.seconds,
    });
    try {
      this.ports.host.saveProgress(text);
    } catch {
      this.showNotice(saveFailedNotice);
    }
  }

  showNotice(message: string): void {
    this.overlays.showNotice(message);
  }

  /** The notice bar has run its time or was dismissed. */
  closeNotice(id: number): void {
    this.overlays.closeNotice(id);
  }

  // --- Navigation ---------------------------------------------------------------------------

  goTo(target: PageId): void {
    this.view.blurFocus();
    this.view.scrollToTop();
    if (target === 'profile') {
      this.savedProvince = this.province;
      this.savedQuota = this.quota;
    }
    this.page = target;
    this.provinceFilter = '';
    this.changed();
    this.persist();
  }

  goBack(): void {
    switch (this.page) {
      case 'profile':
        this.province = this.savedProvince;
        this.quota = this.savedQuota;
        this.goTo(this.province === '' || this.quota === '' ? 'welcome' : 'home');
        return;
      case 'welcome':
        this.goTo('intro');
        return;
      case 'regions':
        this.goTo('report');
        return;
      default:
        this.goTo('home');
    }
  }

  /** Whether the host's back request is taken over on the page shown. */
  interceptsBack(): boolean {
    return this.hasOverlay() || (this.page !== 'home' && this.page !== 'intro');
  }

  /**
   * A back request of the host: it closes the topmost dialog or sheet first. The superseded
   * notice takes it and stays.
   */
  backRequested(): void {
    if (this.superseded || this.overlays.closeTop()) return;
    if (this.page !== 'home' && this.page !== 'intro') this.goBack();
  }

  /** Something is drawn over the page, so the page's own keys and back rule rest. */
  hasOverlay(): boolean {
    return this.superseded || this.overlays.isOpen();
  }

  // --- Clock and lifecycle ------------------------------------------------------------------

  examTick(): void {
    if (this.page !== 'exam' || !this.resumed || this.superseded) return;
    this.seconds++;
    this.changed();
    if (this.seconds % SAVE_EVERY_SECONDS === 0) this.persist();
  }

  lifecycleChanged(state: Lifecycle): void {
    this.resumed = state === 'resumed';
    if (!this.resumed) this.persist();
  }

  // --- Intro and profile --------------------------------------------------------------------

  confirmIntro(): void {
    this.introSeen = true;
    this.goTo(this.hasProfile() ? 'home' : 'welcome');
  }

  hasProfile(): boolean {
    return this.province !== '' && this.quota !== '';
  }

  /** Typing in the province field: only an exact name counts as a choice. */
  typeProvince(text: string): void {
    this.province = this.data.provinces.includes(text) ? text : '';
    this.changed();
  }

  chooseProvince(name: string): void {
    this.province = name;
    this.changed();
  }

  chooseQuota(name: string): void {
    this.quota = name;
    this.changed();
  }

  // --- Exam ---------------------------------------------------------------------------------

  answeredCount(): number {
    let n = 0;
    for (const a of this.answers) if (a !== 0) n++;
    return n;
  }

  /** The home page's test: time, a moved question or an answer; flags alone do not count. */
  hasExamProgress(): boolean {
    return this.index > 0 || this.seconds > 0 || this.answeredCount() > 0;
  }

  chooseOption(option: number): void {
    this.answers[this.index] = this.answers[this.index] === option ? 0 : option;
    this.changed();
    this.persist();
  }

  toggleFlag(): void {
    if (!this.flags.delete(this.index)) this.flags.add(this.index);
    this.changed();
    this.persist();
  }

  jumpToQuestion(question: number): void {
    this.index = question;
    this.changed();
    this.persist();
    this.view.scrollToTop();
  }

  showAnswerSheet(): void {
    this.overlays.showSheet({ kind: 'answerSheet' });
  }

  /** A chip of the answer sheet: the sheet closes and the exam shows that question. */
  chooseFromAnswerSheet(question: number): void {
    this.overlays.sheet = null;
    this.jumpToQuestion(question);
  }

  async restartExam(): Promise<void> {
    if (!(await this.confirmDialog(restartQuestion))) return;
    this.answers = new Array<number>(this.data.bank.length).fill(0);
    this.flags = new Set();
    this.index = 0;
    this.seconds = 0;
    this.goTo('exam');
  }

  /** The report's retake: asks first only when there is anything to lose, flags included. */
  async retakeExam(): Promise<void> {
    if (this.hasExamProgress() || this.flags.size > 0) {
      await this.restartExam();
    } else {
      this.goTo('exam');
    }
  }

  async gradeExam(): Promise<void> {
    const unanswered = this.data.bank.length - this.answeredCount();
    if (!(await this.confirmDialog(gradeQuestion(unanswered)))) return;
    this.gradedFromExam = true;
    this.scoreSheet = gradeAnswers(this.data, this.answers);
    this.quickFields = quickFieldsOf(this.scoreSheet);
    this.goTo('report');
  }

  // --- Quick entry --------------------------------------------------------------------------

  /**
   * An edit of a quick-entry field: filtered, stored as the tally's count, and for the correct
   * and wrong columns the blank count follows. Nothing is saved.
   */
  editQuickField(subject: number, column: 0 | 1 | 2, text: string): void {
    const filtered = filterCountText(text);
    const value = countOf(filtered);
    const fields = this.quickFields[subject];
    fields[column] = filtered;
    if (column === 0) this.scoreSheet.setCorrect(subject, value);
    else if (column === 1) this.scoreSheet.setWrong(subject, value);
    else this.scoreSheet.setBlank(subject, value);
    if (column !== 2) {
      const blank = this.scoreSheet.tallies[subject][2];
      fields[2] = blank < 0 ? '' : toPersianDigits(blank);
    }
    this.changed();
  }

  /** The quick entry's report button: the sheet counts as typed, not graded. */
  openReportFromQuick(): void {
    this.gradedFromExam = false;
    this.goTo('report');
  }

  // --- Answer key ---------------------------------------------------------------------------

  showAnswerKey(showOwnAnswers: boolean, question: number | null): void {
    this.overlays.showSheet({ kind: 'answerKey', showOwnAnswers, question });
  }

  closeSheet(): void {
    this.overlays.closeSheet();
  }

  // --- Province comparison ------------------------------------------------------------------

  filterProvinces(text: string): void {
    this.provinceFilter = provinceFilterOf(text);
    this.changed();
  }

  sortBy(column: SortColumn): void {
    this.sortColumn = column;
    this.changed();
  }

  reverseSort(): void {
    this.sortReversed = !this.sortReversed;
    this.changed();
  }

  // --- Sharing ------------------------------------------------------------------------------

  /** Parses the address and hands it to the shell; an address that does not parse opens nothing. */
  openAddress(address: string): void {
    let parsed: URL;
    try {
      parsed = new URL(address);
    } catch {
      return;
    }
    this.ports.host.openLink(parsed.href);
  }

  async inviteFriends(): Promise<void> {
    let copied: boolean;
    try {
      await this.ports.writeClipboard(invitationText);
      copied = true;
    } catch {
      copied = false;
    }
    if (this.disposed) return;
    await this.showDialog(copied ? { kind: 'inviteSuccess' } : { kind: 'manualCopy' });
  }

  async saveCardImage(): Promise<void> {
    try {
      const png = await this.ports.captureCard(this.cardKey);
      this.ports.host.downloadCard(png);
    } catch {
      this.showNotice(imageFailedNotice);
    }
  }

  // --- Dialogs ------------------------------------------------------------------------------

  /** A yes/no question; true only on confirmation, false for any other way of closing. */
  confirmDialog(message: string): Promise<boolean> {
    return this.showDialog({ kind: 'confirm', message });
  }

  /** Shows a dialog over the page; resolves with its answer once it has closed. */
  showDialog(dialog: Dialog): Promise<boolean> {
    return this.overlays.showDialog(dialog);
  }

  closeDialog(id: number, answer: boolean): void {
    this.overlays.closeDialog(id, answer);
  }

  // --- What is drawn over the page, for the drawn screen ------------------------------------

  /** The open dialogs, the latest on top. */
  get dialogs(): readonly OpenDialog[] {
    return this.overlays.dialogs;
  }

  get sheet(): Sheet | null {
    return this.overlays.sheet;
  }

  get notice(): Notice | null {
    return this.overlays.notice;
  }
}
