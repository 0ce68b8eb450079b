import { answerKeys, subjectOf, type ExamData } from '../../../model';
import { answerKey as texts } from '../../../texts';

/** What a tile's header says about one question. */
export interface TileHeader {
  title: string;
  subtitle: string;
  /** The candidate's own answer is shown and is wrong. */
  wrong: boolean;
}

/** "سؤال ۱ • subject", then the keys and, when shown, the candidate's answer with its verdict. */
export function tileHeader(
  data: ExamData,
  question: number,
  own: number,
  showOwnAnswers: boolean,
): TileHeader {
  const keys = answerKeys(data.bank[question]);
  const title = texts.tileTitle(question + 1, data.subjects[subjectOf(data, question)]);
  const wrong = own !== 0 && !keys.includes(own);
  const subtitle = showOwnAnswers ? texts.keysAndOwn(keys, own, !wrong) : texts.keys(keys);
  return { title, subtitle, wrong: showOwnAnswers && wrong };
}
