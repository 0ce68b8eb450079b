export { ArgumentError } from './argumentError';
export { toLatinDigits, toPersianDigits } from './digits';
export { estimateRanks, type YearEstimate } from './estimateRanks';
export {
  BEST_WEIGHTED_TOTAL,
  hasModel,
  OPTION_COUNT,
  PASS_MARKS,
  PROVINCE_COUNT,
  QUESTION_COUNT,
  SUBJECT_COUNT,
  type AnswerKey,
  type BankRow,
  type ExamData,
  type Forecast,
  type LinearModel,
  type Links,
  type ScoredYearModel,
  type TableModel,
  type YearModel,
  type YearModels,
} from './examData';
export { passMarkFor, PassOutlook, type PassMark } from './passMark';
export { rankOf } from './rankOf';
export { clamp, divTrunc, roundHalfAway } from './rounding';
export { answerKeys, blankSheet, gradeAnswers, ScoreSheet, type SubjectTally } from './scoreSheet';
export { subjectOf } from './subjectOf';
