import { answerKeys, subjectOf, toPersianDigits, type ExamData } from '../../../model';
import { answerKey as texts } from '../../texts';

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
  const title =
    texts.question +
    toPersianDigits(question + 1) +
    texts.subjectJoin +
    data.subjects[subjectOf(data, question)];
  let subtitle = texts.keys + keys.map((k) => toPersianDigits(k)).join(texts.keysJoin);
  const wrong = own !== 0 && !keys.includes(own);
  if (showOwnAnswers) {
    const verdict = own === 0 ? texts.blank : wrong ? texts.wrong : texts.right;
    subtitle += texts.own + (own === 0 ? verdict : `${toPersianDigits(own)} (${verdict})`);
  }
  return { title, subtitle, wrong: showOwnAnswers && wrong };
}
