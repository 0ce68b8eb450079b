import { describe, expect, it } from 'vitest';
import { hasLooseEnds, nameReading, quotedName } from './names.ts';

describe('nameReading', () => {
  it.each([
    ['the Arabic yeh', 'يزد', 'یزد'],
    ['the Arabic kaf', 'كرمان', 'کرمان'],
    ['a non-joiner at the end', 'قم\u200c', 'قم'],
    ['a non-joiner after a letter that never joins', 'ارد\u200cبیل', 'اردبیل'],
    ['a blank at the end', 'تهران ', 'تهران'],
    ['a no-break space inside', 'آذربایجان\u00a0شرقی', 'آذربایجان شرقی'],
    ['two blanks inside', 'خراسان  رضوی', 'خراسان رضوی'],
    ['a right-to-left mark in front', '\u200fالبرز', 'البرز'],
    ['an Arabic letter mark', 'البرز\u061c', 'البرز'],
    ['an embedding', '\u202bالبرز\u202c', 'البرز'],
    ['an isolate', '\u2067البرز\u2069', 'البرز'],
    ['the decomposed form', 'آذربایجان غربی'.normalize('NFD'), 'آذربایجان غربی'],
    ['a byte order mark and an ideographic space', '\ufeffقزوین\u3000', 'قزوین'],
  ])('reads a name with %s as the plain name', (_, name, plain) => {
    expect(nameReading(name)).toBe(nameReading(plain));
    expect(nameReading(name)).toBe(plain);
  });

  it.each([
    ['خراسان رضوی', 'خراسان شمالی'],
    ['کرمان', 'کرمانشاه'],
    ['همدان', 'هرمزگان'],
    ['استان 1', 'استان ۱'],
  ])('tells %s from %s', (one, other) => {
    expect(nameReading(one)).not.toBe(nameReading(other));
  });

  it('reads nothing in a name of spaces and marks only', () => {
    expect(nameReading(' \u00a0\u200c\u200f\t')).toBe('');
  });
});

describe('hasLooseEnds', () => {
  it.each([
    [' تهران', true],
    ['تهران\u00a0', true],
    ['تهران\t', true],
    ['\u200fتهران', true],
    ['تهران\u200c', true],
    ['\u2066تهران\u2069', true],
    ['تهران', false],
    ['خراسان رضوی', false],
    ['ارد\u200cبیل', false],
  ])('%j: %s', (name, loose) => {
    expect(hasLooseEnds(name)).toBe(loose);
  });
});

describe('quotedName', () => {
  it('escapes what does not show and keeps letters and the ordinary blank', () => {
    expect(quotedName('\u200fآذربایجان\u00a0شرقی\u200c ک')).toBe(
      String.raw`"\u200fآذربایجان\u00a0شرقی\u200c ک"`,
    );
  });

  it('shows a decomposed letter by its parts', () => {
    expect(quotedName('آ'.normalize('NFD'))).toBe(String.raw`"ا\u0653"`);
    expect(quotedName('آ')).toBe('"آ"');
  });
});
