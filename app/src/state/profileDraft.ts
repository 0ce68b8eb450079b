import type { ExamData } from '../model';

/**
 * The candidate's province and quota as the profile page edits them. They are saved progress,
 * saved by the way that leaves the profile page; the undo copy taken on the way in is what the
 * way back puts back. It belongs to the screen's state.
 */
export class ProfileDraft {
  province = '';
  quota = '';
  private undoCopy = { province: '', quota: '' };

  constructor(
    private readonly data: ExamData,
    private readonly changed: () => void,
  ) {}

  /** Neither chosen, and nothing to undo; the caller notifies. */
  reset(): void {
    this.province = '';
    this.quota = '';
    this.undoCopy = { province: '', quota: '' };
  }

  /** Both restored from the saved progress; the caller notifies. */
  restore(province: string, quota: string): void {
    this.province = province;
    this.quota = quota;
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

  /** The profile page opens: what it edits can be undone to this. */
  keepUndoCopy(): void {
    this.undoCopy = { province: this.province, quota: this.quota };
  }

  /** The way back from the profile page: its edits are dropped; the caller notifies. */
  undo(): void {
    this.province = this.undoCopy.province;
    this.quota = this.undoCopy.quota;
  }
}
