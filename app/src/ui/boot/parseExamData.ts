import type { ExamData } from '../../model';

export const yearsMember = '"years":';
/**
 * The member the compiler writes right after the score lists. Written out, so that the loader,
 * which runs this, carries none of the model's code.
 */
export const nextMember = ',"bank":';

interface Split {
  /** The document without its `years` member. */
  rest: string;
  /** The text of the `years` value. */
  years: string;
}

/**
 * The document's text cut around the `years` member, which the compiler writes on the top level
 * just before `bank`; undefined where the text is not cut so. The cut is checked as far as can be
 * done without reading the score lists: what comes before the member closes as an object, so the
 * member is on the top level, and the value text starts and ends as a list does.
 */
export function splitYears(text: string): Split | undefined {
  const at = text.indexOf(yearsMember);
  if (at < 1) return undefined;
  const start = at + yearsMember.length;
  const end = text.indexOf(nextMember, start);
  if (end < 0 || text[start] !== '[' || text[end - 1] !== ']') return undefined;
  const before = text.slice(0, at);
  try {
    JSON.parse(before.endsWith(',') ? `${before.slice(0, -1)}}` : `${before}}`);
  } catch {
    return undefined;
  }
  return { rest: before + text.slice(end + 1), years: text.slice(start, end) };
}

function readYears({ text, years }: { text: string; years: string }): ExamData['years'] {
  try {
    return JSON.parse(years) as ExamData['years'];
  } catch {
    // Another member between the lists and the bank, which the compiler never writes.
    return (JSON.parse(text) as ExamData).years;
  }
}

/**
 * Parses the exam data document but for its score lists, which are parsed when first read: they
 * are nine tenths of the text and no first screen shows them. A text not cut as the compiler
 * writes it is parsed whole. Throws where the text is not a document.
 */
export function parseExamData(text: string): ExamData {
  const split = splitYears(text);
  let data: unknown;
  try {
    data = split && JSON.parse(split.rest);
  } catch {
    // The cut was inside the lists after all.
  }
  if (typeof data !== 'object' || data === null || Object.hasOwn(data, 'years')) {
    return JSON.parse(text) as ExamData;
  }
  // The text is let go once the lists are read.
  let source: { text: string; years: string } | undefined = { text, years: split!.years };
  let years: ExamData['years'] | undefined;
  Object.defineProperty(data, 'years', {
    enumerable: true,
    get: () => {
      if (source !== undefined) {
        years = readYears(source);
        source = undefined;
      }
      return years;
    },
  });
  return data as ExamData;
}
