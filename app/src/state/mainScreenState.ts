import { gradeAnswers, type ExamData } from '../model';
import {
  gradeQuestion,
  imageFailedNotice,
  invitationText,
  restartQuestion,
  saveFailedNotice,
} from '../texts';
import { ExamSession } from './examSession';
import { OverlayStack } from './overlayStack';
import type { Dialog, Notice, OpenDialog, Sheet } from './overlays';
import type { PageId } from './pageId';
import { ProfileDraft } from './profileDraft';
import { encodeProgress, restoreProgress } from './progressDocument';
import { ProvinceComparison } from './provinceComparison';
import { QuickEntry } from './quickEntry';
import type { ScreenPorts, ScreenView } from './screenPorts';

/** The host window's lifecycle as the screen sees it: only `resumed` is the foreground. */
export type Lifecycle = 'resumed' | 'inactive' | 'hidden';

const TICK_MS = 1000;
const NO_VIEW: ScreenView = { scrollToTop() {}, blurFocus() {} };

/**
 * The one state of the screen: the page shown and the way between pages, saving, and the parts
 * that hold what the candidate chose and did (the exam, the quick entry, the profile, the
 * province comparison) and what is drawn over the page. Pages draw from it and change it only
 * through its operations and its parts'; every operation that changes what is drawn ends in one
 * notification, and every change that belongs to the saved progress is followed by `persist`.
 */
export class MainScreenState {
  readonly data: ExamData;

  page: PageId = 'intro';
  introSeen = false;
  resumed = true;
  /** Marks the report card for image capture. */
  readonly cardKey = 'zarvel-report-card';
  /** Another window of the launcher saves now; this one shows a notice over everything. */
  superseded = false;

  private readonly ports: ScreenPorts;
  private view: ScreenView = NO_VIEW;
  private readonly stopTimer: () => void;
  private disposed = false;
  private readonly listeners = new Set<() => void>();
  private readonly overlays = new OverlayStack(() => this.changed());

  readonly exam: ExamSession;
  readonly quick: QuickEntry;
  readonly profile: ProfileDraft;
  readonly comparison = new ProvinceComparison(() => this.changed());

  constructor(data: ExamData, ports: ScreenPorts) {
    this.data = data;
    this.ports = ports;
    this.exam = new ExamSession(data.bank.length, {
      changed: () => this.changed(),
      persist: () => this.persist(),
      scrollToTop: () => this.view.scrollToTop(),
    });
    this.quick = new QuickEntry(data, () => this.changed());
    this.profile = new ProfileDraft(data, () => this.changed());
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
    this.page = 'intro';
    this.introSeen = false;
    this.profile.reset();
    this.comparison.reset();
    this.exam.reset();
    this.quick.reset();
    if (text !== null) this.restore(text);
  }

  private restore(text: string): void {
    const saved = restoreProgress(text, this.data);
    if (saved.introSeen) {
      this.introSeen = true;
      this.page = 'welcome';
    }
    if (saved.province !== undefined && saved.quota !== undefined) {
      this.profile.restore(saved.province, saved.quota);
      if (this.introSeen) {
        this.page = 'home';
      }
    }
    this.exam.restore(saved);
  }

  // --- Subscription, for the drawn screen --------------------------------------------------------

  /** Registers a listener called after every state update; returns its removal. */
  readonly subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  private changed(): void {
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

  // --- Saving ------------------------------------------------------------------------------------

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
      province: this.profile.province,
      quota: this.profile.quota,
      version: this.data.version,
      answers: this.exam.answers,
      flags: [...this.exam.flags],
      index: this.exam.index,
      seconds: this.exam.seconds,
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

  // --- Navigation --------------------------------------------------------------------------------

  goTo(target: PageId): void {
    this.view.blurFocus();
    this.view.scrollToTop();
    if (target === 'profile') this.profile.keepUndoCopy();
    this.page = target;
    this.comparison.clearFilter();
    this.changed();
    this.persist();
  }

  goBack(): void {
    switch (this.page) {
      case 'profile':
        this.profile.undo();
        this.goTo(this.profile.hasProfile() ? 'home' : 'welcome');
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

  // --- Clock and lifecycle -----------------------------------------------------------------------

  examTick(): void {
    if (this.page !== 'exam' || !this.resumed || this.superseded) return;
    this.exam.countSecond();
  }

  lifecycleChanged(state: Lifecycle): void {
    this.resumed = state === 'resumed';
    if (!this.resumed) this.persist();
  }

  // --- Intro -------------------------------------------------------------------------------------

  confirmIntro(): void {
    this.introSeen = true;
    this.goTo(this.profile.hasProfile() ? 'home' : 'welcome');
  }

  // --- Exam --------------------------------------------------------------------------------------

  showAnswerSheet(): void {
    this.overlays.showSheet({ kind: 'answerSheet' });
  }

  /** A chip of the answer sheet: the sheet closes and the exam shows that question. */
  chooseFromAnswerSheet(question: number): void {
    this.overlays.closeSheet();
    this.exam.jumpToQuestion(question);
  }

  async restartExam(): Promise<void> {
    if (!(await this.confirmDialog(restartQuestion))) return;
    this.exam.reset();
    this.goTo('exam');
  }

  /** The report's retake: asks first only when there is anything to lose, flags included. */
  async retakeExam(): Promise<void> {
    if (this.exam.hasProgress() || this.exam.flags.size > 0) {
      await this.restartExam();
    } else {
      this.goTo('exam');
    }
  }

  async gradeExam(): Promise<void> {
    const unanswered = this.data.bank.length - this.exam.answeredCount();
    if (!(await this.confirmDialog(gradeQuestion(unanswered)))) return;
    this.quick.showGraded(gradeAnswers(this.data, this.exam.answers));
    this.goTo('report');
  }

  // --- Quick entry -------------------------------------------------------------------------------

  /** The quick entry's report button: the sheet counts as typed, not graded. */
  openReportFromQuick(): void {
    this.quick.markTyped();
    this.goTo('report');
  }

  // --- Answer key --------------------------------------------------------------------------------

  showAnswerKey(showOwnAnswers: boolean, question: number | null): void {
    this.overlays.showSheet({ kind: 'answerKey', showOwnAnswers, question });
  }

  closeSheet(): void {
    this.overlays.closeSheet();
  }

  // --- Sharing -----------------------------------------------------------------------------------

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

  /** The report card is on screen: its capture is readied while nothing else happens. */
  prepareCardImage(): void {
    this.ports.prepareCard(this.cardKey);
  }

  async saveCardImage(): Promise<void> {
    try {
      const png = await this.ports.captureCard(this.cardKey);
      this.ports.host.downloadCard(png);
    } catch {
      this.showNotice(imageFailedNotice);
    }
  }

  // --- Dialogs -----------------------------------------------------------------------------------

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

  // --- What is drawn over the page, for the drawn screen -----------------------------------------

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
