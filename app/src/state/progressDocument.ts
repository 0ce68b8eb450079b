import type { ExamData } from '../model';

/** The saved progress: exactly these members, in this order. */
export interface ProgressDocument {
  introSeen: boolean;
  province: string;
  quota: string;
  /** The exam data's version, copied unchanged. */
  version: unknown;
  answers: readonly number[];
  /** Flagged question indices in the order they were flagged. */
  flags: readonly number[];
  index: number;
  seconds: number;
}

/** Compact JSON with the members in the document's order. */
export function encodeProgress(doc: ProgressDocument): string {
  const ordered: ProgressDocument = {
    introSeen: doc.introSeen,
    province: doc.province,
    quota: doc.quota,
    version: doc.version,
    answers: doc.answers,
    flags: doc.flags,
    index: doc.index,
    seconds: doc.seconds,
  };
  return JSON.stringify(ordered);
}

/** What a saved text gives back; a member left out keeps the screen's initial value. */
export interface RestoredProgress {
  introSeen: boolean;
  province?: string;
  quota?: string;
  answers?: number[];
  flags?: number[];
  index?: number;
  seconds?: number;
}

const OPTIONS = 4;

/**
 * Reads a saved text as far as it is sound. Only this page writes it, but the file can be damaged
 * or come from another build, so every member is checked on its own: a bad member restores
 * nothing of itself and leaves the others alone. Never throws.
 */
export function restoreProgress(text: string, data: ExamData): RestoredProgress {
  const restored: RestoredProgress = { introSeen: false };
  let doc: unknown;
  try {
    doc = JSON.parse(text);
  } catch {
    return restored;
  }
  if (typeof doc !== 'object' || doc === null || Array.isArray(doc)) {
    return restored;
  }
  const saved = doc as Record<string, unknown>;
  const member = (key: string): unknown => (Object.hasOwn(saved, key) ? saved[key] : undefined);

  restored.introSeen = member('introSeen') === true;

  const province = member('province');
  const quota = member('quota');
  if (
    typeof province === 'string' &&
    typeof quota === 'string' &&
    data.provinces.includes(province) &&
    data.quotas.includes(quota)
  ) {
    restored.province = province;
    restored.quota = quota;
  }

  if (member('version') !== data.version) {
    return restored;
  }
  const questions = data.bank.length;
  const isIndex = (v: unknown): v is number =>
    Number.isInteger(v) && 0 <= (v as number) && (v as number) < questions;

  const answers = member('answers');
  if (
    Array.isArray(answers) &&
    answers.length === questions &&
    answers.every((a) => Number.isInteger(a) && 0 <= a && a <= OPTIONS)
  ) {
    restored.answers = [...(answers as number[])];
  }

  const flags = member('flags');
  if (Array.isArray(flags) && flags.every(isIndex) && new Set(flags).size === flags.length) {
    restored.flags = [...flags];
  }

  const index = member('index');
  if (isIndex(index)) {
    restored.index = index;
  }

  const seconds = member('seconds');
  if (Number.isSafeInteger(seconds) && (seconds as number) >= 0) {
    restored.seconds = seconds as number;
  }
  return restored;
}
