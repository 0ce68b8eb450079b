import type { Random } from './random.ts';
import {
  explanationSentences,
  optionTexts,
  questionSentences,
  scenarioSentences,
  shortQuestions,
  subjectWords,
  wrongOptionReasons,
  type SubjectWords,
} from './words.ts';

export type SampleRow = [string, string, string, string, string, number[]];

// Length limits of the real bank, which the samples stay within.
export const limits = {
  question: [20, 468],
  option: [3, 205],
  explanation: [79, 1596],
} as const;

const samplePrefix = 'نمونه — ';
const daysChoices = [3, 5, 7, 10, 15, 20, 30, 45, 60];

export interface SampleBank {
  bank: SampleRow[];
  explanations: string[];
}

// 135 invented questions, subject after subject, with the given questions taking two keys.
export function sampleBank(
  counts: number[],
  twoKeyQuestions: Set<number>,
  random: Random,
): SampleBank {
  const bank: SampleRow[] = [];
  const explanations: string[] = [];
  counts.forEach((count, s) => {
    for (let i = 0; i < count; i++) {
      const slots = slotsFor(subjectWords[s], random);
      const key = twoKeyQuestions.has(bank.length) ? twoKeys(random) : [random.int(1, 4)];
      bank.push([question(slots, random), ...options(slots, random), key]);
      explanations.push(explanation(key, s, slots, random));
    }
  });
  return { bank, explanations };
}

type Slots = Record<string, string>;

function slotsFor(words: SubjectWords, random: Random): Slots {
  const [p1, p2] = random.sample(words.parties, 2);
  return {
    topic: random.pick(words.topics),
    p1,
    p2,
    source: words.source,
    remedy: random.pick(words.remedies),
    article: provision(words, random),
    days: persianDigits(random.pick(daysChoices)),
  };
}

function fill(template: string, slots: Slots): string {
  return template.replace(/\{(\w+)\}/g, (_, name: string) => slots[name]);
}

function question(slots: Slots, random: Random): string {
  if (random.next() < 0.1) return samplePrefix + fill(random.pick(shortQuestions), slots);
  // Mostly short scenarios, now and then a long one.
  const target = limits.question[0] + Math.floor(random.next() ** 2 * (limits.question[1] - 40));
  const ending = fill(random.pick(questionSentences), slots);
  const parts: string[] = [];
  let length = samplePrefix.length + ending.length;
  for (const template of shuffled(scenarioSentences, random)) {
    const sentence = fill(template, slots);
    if (length + sentence.length + 1 > target) break;
    parts.push(sentence);
    length += sentence.length + 1;
  }
  return samplePrefix + [...parts, ending].join(' ');
}

function options(slots: Slots, random: Random): [string, string, string, string] {
  const chosen = shuffled(optionTexts, random)
    .map((template) => fill(template, { ...slots, days: persianDigits(random.pick(daysChoices)) }))
    .filter((text) => text.length <= limits.option[1]);
  return [chosen[0], chosen[1], chosen[2], chosen[3]];
}

function provision(words: SubjectWords, random: Random): string {
  return `${words.provision} ${persianDigits(random.int(1, words.provisions))}`;
}

function explanation(key: number[], subject: number, slots: Slots, random: Random): string {
  const verdict =
    key.length === 1
      ? `پاسخ: گزینهٔ ${persianDigits(key[0])} درست است.`
      : `پاسخ: گزینه‌های ${persianDigits(key[0])} و ${persianDigits(key[1])} هر دو پذیرفته می‌شوند.`;
  const wrong = [1, 2, 3, 4].find((n) => !key.includes(n)) as number;
  const reason = fill(random.pick(wrongOptionReasons), slots);
  const sentences = [`گزینهٔ ${persianDigits(wrong)} نادرست است، زیرا ${reason}.`];
  const [low, high] = limits.explanation;
  const target = low + 40 + Math.floor(random.next() ** 2.5 * (high - low - 40));
  const breaks = random.next() < 0.3;
  let text = `${verdict} ${sentences[0]}`;
  for (let round = 0; text.length < target; round++) {
    const sentence = fill(random.pick(explanationSentences), {
      ...slots,
      article: provision(subjectWords[subject], random),
      days: persianDigits(random.pick(daysChoices)),
    });
    const joiner = breaks && round % 3 === 2 ? '\n' : ' ';
    if (text.length + sentence.length + 1 > high) break;
    text += joiner + sentence;
  }
  return text;
}

function twoKeys(random: Random): number[] {
  const [first, second] = random.sample([1, 2, 3, 4], 2);
  return [first, second];
}

function shuffled<T>(items: readonly T[], random: Random): T[] {
  const copy = [...items];
  for (let i = copy.length - 1; i > 0; i--) {
    const j = random.int(0, i);
    [copy[i], copy[j]] = [copy[j], copy[i]];
  }
  return copy;
}

export function persianDigits(n: number): string {
  return String(n).replace(/[0-9]/g, (digit) => String.fromCharCode(0x06f0 + Number(digit)));
}
