// The exam data document as the compiler reads and writes it. Kept apart from the page's own
// model so that the tools build and run on their own.

export type AnswerKey = number | number[];
export type BankRow = [string, string, string, string, string, AnswerKey];

export interface TableModel {
  tables: number[][];
  base: number;
  national: number[];
  pools: Record<string, number[]>;
}

export interface LinearModel {
  tables?: null;
  beta: number[];
  national: number[];
  pools: Record<string, number[]>;
}

// An empty object: no estimate for that quota in that year.
export type YearModel = TableModel | LinearModel | Record<string, never>;

export interface Forecast {
  pools: Record<string, Record<string, number>>;
  previous?: number[];
  attended?: number[];
  registered?: Record<string, number>;
}

export interface ExamDocument {
  demo: boolean;
  links: { services: string; install: string; site: string };
  years: Record<string, YearModel>[];
  bank: BankRow[];
  provinces: string[];
  quotas: string[];
  subjects: string[];
  counts: number[];
  weights: number[];
  version: string;
  practice?: boolean;
  explanations?: string[] | null;
  forecast?: Forecast;
}

// The shipped key order; optional keys are written only when the source has them.
export const topLevelKeys = [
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
] as const;

// Quotas whose pass marks the page knows; any other quota could not be estimated.
export const quotasWithPassMark: readonly string[] = ['آزاد', 'ایثارگران'];

// A province shares the key space of a rank estimate with these two.
export const reservedProvinceNames: readonly string[] = ['score', 'country'];

export const linkKeys = ['services', 'install', 'site'] as const;

export const subjectCount = 8;
export const questionCount = 135;
export const optionCount = 4;
export const yearCount = 2;
export const provinceCount = 31;
export const weightedScoreDivisor = 3060;
