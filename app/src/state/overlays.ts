/** A modal dialog the screen shows over the page. */
export type Dialog =
  | { readonly kind: 'confirm'; readonly message: string }
  | { readonly kind: 'inviteSuccess' }
  | { readonly kind: 'manualCopy' };

export interface OpenDialog {
  readonly id: number;
  readonly dialog: Dialog;
}

/** A modal bottom sheet over the page: the answer sheet of the exam, or the answer key. */
export type Sheet =
  | { readonly kind: 'answerSheet' }
  | {
      readonly kind: 'answerKey';
      readonly showOwnAnswers: boolean;
      /** One question's index, or null for all of them. */
      readonly question: number | null;
    };

export interface Notice {
  readonly id: number;
  readonly message: string;
}

/** How long the notice bar stays. */
export const noticeMs = 4000;
