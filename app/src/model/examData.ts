// The exam data document and the constants it is built around, shared by the page and by the
// tools that check and compile the document. The page trusts the document and shares it
// read-only, so the types describe it without checking it; the tools check it against them.
// This module imports nothing, so that both sides can load it as it is.

/** One accepted option number, or a list of one or two of them. */
export type AnswerKey = number | readonly number[];

/** Question text, options 1 to 4, then the answer key (always the last element). */
export type BankRow = readonly [string, string, string, string, string, AnswerKey];

interface ScoreLists {
  /** Every candidate's score, ascending, duplicates kept: the merge of the province lists. */
  readonly national: readonly number[];
  /** The same scores per province, ascending; key order is the order of the year's estimate. */
  readonly pools: Readonly<Record<string, readonly number[]>>;
}

/** Raw score: `base` plus, per subject, `tables`[s][3 × correct − wrong + count]. */
export interface TableModel extends ScoreLists {
  readonly tables: readonly (readonly number[])[];
  readonly base: number;
  /** Not read while `tables` is set. */
  readonly beta?: readonly number[];
}

/** Raw score: `beta`[0] plus, per subject, its percentage × `beta`[s + 1]. */
export interface LinearModel extends ScoreLists {
  readonly tables?: null;
  /** Not read by this model. */
  readonly base?: number;
  readonly beta: readonly number[];
}

/** A year's score model for one quota, and the score lists. */
export type ScoredYearModel = TableModel | LinearModel;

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

/** The top-level keys in the shipped order; the optional ones are written only when present. */
export const TOP_LEVEL_KEYS = [
  'demo',
  'links',
  'years',
  'bank',
  'provinces',
  'quotas',
  'subjects',
  'counts',
  'weights',
  'version',
  'practice',
  'explanations',
  'forecast',
] as const satisfies readonly (keyof ExamData)[];

export const LINK_KEYS = [
  'services',
  'install',
  'site',
] as const satisfies readonly (keyof Links)[];

export const YEAR_MODEL_KEYS = ['tables', 'base', 'beta', 'national', 'pools'] as const;

export const FORECAST_KEYS = [
  'pools',
  'previous',
  'attended',
  'registered',
] as const satisfies readonly (keyof Forecast)[];

// The page's layout and loops are made for these.
export const SUBJECT_COUNT = 8;
export const QUESTION_COUNT = 135;
export const OPTION_COUNT = 4;
export const PROVINCE_COUNT = 31;
/** 1403 and 1404. */
export const PAST_YEAR_COUNT = 2;

/** Every subject weighs as this many questions, so every count must divide it. */
export const SUBJECT_WORTH = 60;
/** 3 × 60 × the sum of the weights (17): the best weighted total, a fixed divisor. */
export const BEST_WEIGHTED_TOTAL = 3060;

/** A province shares the key space of a rank estimate with these two keys. */
export const ESTIMATE_KEYS: readonly string[] = ['score', 'country'];

/** A quota's pass marks, as standardized scores, of the 1403 and 1404 written exams. */
export interface PassMark {
  readonly mark1403: number;
  readonly mark1404: number;
  /** Share of the national top percent's mean that sets the mark; only stated, never computed. */
  readonly topSharePercent: number;
}

// Constants of the program, not of the document; every quota the document offers needs one.
export const PASS_MARKS: ReadonlyMap<string, PassMark> = new Map([
  ['آزاد', { mark1403: 6493, mark1404: 6565, topSharePercent: 70 }],
  ['ایثارگران', { mark1403: 5565, mark1404: 5627, topSharePercent: 60 }],
]);
