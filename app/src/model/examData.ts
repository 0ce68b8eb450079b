// The exam data document as decoded from JSON. It is trusted and shared read-only by every page,
// so the types describe it without checking it.

/** One accepted option number, or a list of one or two of them. */
export type AnswerKey = number | readonly number[];

/** Question text, options 1 to 4, then the answer key (always the last element). */
export type BankRow = readonly [string, string, string, string, string, AnswerKey];

/** A year's score model for one quota: the table model or the linear one, and the score lists. */
export interface ScoredYearModel {
  /** Present and not null selects the table model; indexed by 3 × correct − wrong + count. */
  readonly tables?: readonly (readonly number[])[] | null;
  readonly base?: number;
  /** Linear model: constant, then one factor per subject percentage. */
  readonly beta?: readonly number[];
  /** Every candidate's score, ascending, duplicates kept. */
  readonly national: readonly number[];
  /** The same scores per province, ascending; key order is the order of the year's estimate. */
  readonly pools: Readonly<Record<string, readonly number[]>>;
}

/** An empty object means no estimate for this quota in this year. */
export type YearModel = ScoredYearModel | Readonly<Record<string, never>>;

/** One past year: quota name to model. */
export type YearModels = Readonly<Record<string, YearModel>>;

export interface Links {
  readonly services: string;
  readonly install: string;
  readonly site: string;
}

export interface Forecast {
  /** Quota name to (province name to expected 1405 candidates, at least 1). */
  readonly pools: Readonly<Record<string, Readonly<Record<string, number>>>>;
  readonly previous?: readonly number[];
  readonly attended?: readonly number[];
  readonly registered?: Readonly<Record<string, number>>;
}

export interface ExamData {
  readonly demo: boolean;
  readonly practice?: boolean;
  readonly links: Links;
  /** 1403, then 1404. */
  readonly years: readonly YearModels[];
  readonly bank: readonly BankRow[];
  readonly provinces: readonly string[];
  readonly quotas: readonly string[];
  readonly subjects: readonly string[];
  readonly counts: readonly number[];
  readonly weights: readonly number[];
  readonly version: string;
  readonly explanations?: readonly string[] | null;
  readonly forecast?: Forecast | null;
}

export function hasModel(model: YearModel): model is ScoredYearModel {
  return Object.keys(model).length > 0;
}
