import type { Dialog, Notice, OpenDialog, Sheet } from './overlays';

/**
 * What is drawn over the page: the open dialogs (the latest on top), at most one bottom sheet and
 * at most one notice. It belongs to the screen's state, which calls `changed` after every change
 * here as after its own; nothing else holds it.
 */
export class OverlayStack {
  dialogs: readonly OpenDialog[] = [];
  sheet: Sheet | null = null;
  notice: Notice | null = null;

  private ids = 0;
  private readonly answers = new Map<number, (answer: boolean) => void>();
  private closed = false;

  constructor(private readonly changed: () => void) {}

  /** A dialog or a sheet is open. */
  isOpen(): boolean {
    return this.dialogs.length > 0 || this.sheet !== null;
  }

  /** Shows a dialog; resolves with its answer once it has closed, at once with no once closed. */
  showDialog(dialog: Dialog): Promise<boolean> {
    if (this.closed) return Promise.resolve(false);
    const id = ++this.ids;
    this.dialogs = [...this.dialogs, { id, dialog }];
    this.changed();
    return new Promise((resolve) => this.answers.set(id, resolve));
  }

  closeDialog(id: number, answer: boolean): void {
    const resolve = this.answers.get(id);
    if (!resolve) return;
    this.answers.delete(id);
    this.dialogs = this.dialogs.filter((open) => open.id !== id);
    this.changed();
    resolve(answer);
  }

  showSheet(sheet: Sheet): void {
    this.sheet = sheet;
    this.changed();
  }

  closeSheet(): void {
    if (this.sheet === null) return;
    this.sheet = null;
    this.changed();
  }

  showNotice(message: string): void {
    if (this.closed) return;
    this.notice = { id: ++this.ids, message };
    this.changed();
  }

  /** A notice has run its time or was dismissed; a newer one stays. */
  closeNotice(id: number): void {
    if (this.notice?.id !== id) return;
    this.notice = null;
    this.changed();
  }

  /** The back request's part: closes the topmost dialog, else the sheet; false when none is open. */
  closeTop(): boolean {
    const top = this.dialogs.at(-1);
    if (top) {
      this.closeDialog(top.id, false);
    } else if (this.sheet) {
      this.closeSheet();
    } else {
      return false;
    }
    return true;
  }

  /** Every dialog answered no, and the sheet and the notice gone. */
  clear(): void {
    for (const [id] of this.answers) this.closeDialog(id, false);
    this.sheet = null;
    this.notice = null;
  }

  /** The screen is torn down: open dialogs answer no, and nothing new opens. */
  close(): void {
    this.closed = true;
    for (const [id] of this.answers) this.closeDialog(id, false);
  }
}
