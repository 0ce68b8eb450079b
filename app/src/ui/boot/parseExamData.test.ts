import { describe, expect, it } from 'vitest';
import { TOP_LEVEL_KEYS } from '../../model/examData';
import { examData } from '../../model/testing/testFixtures';
import { nextMember, parseExamData, splitYears, yearsMember } from './parseExamData';

// The compiler writes the top level in the shipped order, compact.
const order: readonly string[] = TOP_LEVEL_KEYS;
const compiled = (document: object) =>
  JSON.stringify(
    Object.fromEntries(
      Object.entries(document).sort(([a], [b]) => order.indexOf(a) - order.indexOf(b)),
    ),
  );

describe('parseExamData', () => {
  it('cuts around the members the compiler writes next to each other', () => {
    const at = order.indexOf('years');
    expect([yearsMember, nextMember]).toEqual([`"${order[at]}":`, `,"${order[at + 1]}":`]);
  });

  it('gives the compiled document, the score lists read when first asked for', () => {
    const document = examData();
    const text = compiled(document);
    const split = splitYears(text);
    expect(split).toBeDefined();
    expect(JSON.parse(split!.years)).toEqual(document.years);
    const parsed = parseExamData(text);
    expect(parsed).toEqual(JSON.parse(text));
    expect(parsed.years).toBe(parsed.years);
  });

  it.each([
    ['no score lists', '{"demo":true,"bank":[]}'],
    ['the lists at the end', '{"demo":true,"bank":[],"years":[]}'],
    ['lists inside another member', '{"links":{"years":[1],"bank":2},"years":[[3]],"bank":[4]}'],
    ['a member named so inside the lists', '{"years":[{"a":{"x":1,"bank":[2]}}],"bank":[3]}'],
    ['a list named so inside the lists', '{"years":[{"a":[1],"bank":[2]}],"bank":[3]}'],
    [
      'the names inside a text',
      '{"links":{"s":"\\"years\\":[1],\\"bank\\":"},"years":[5],"bank":[6]}',
    ],
  ])('reads a document with %s as it is', (_case, text) => {
    const parsed = parseExamData(text);
    expect(parsed).toEqual(JSON.parse(text));
  });

  it('reads the lists of a document with another member between them and the bank', () => {
    const text = '{"years":[[1]],"quotas":["a"],"bank":[2]}';
    expect(parseExamData(text).years).toEqual([[1]]);
  });

  it.each([
    ['text that is not JSON', '{"demo":'],
    ['a cut document', '{"demo":true,"years":[[1]],"bank":[2'],
    ['a document that ends twice', '{"years":[1],"bank":[2]}}'],
  ])('throws on %s', (_case, text) => {
    expect(() => parseExamData(text)).toThrow(SyntaxError);
  });
});
