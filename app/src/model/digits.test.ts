import { describe, expect, it } from 'vitest';
import { toLatinDigits, toPersianDigits } from './digits';

describe('toPersianDigits', () => {
  it.each([
    [null, '—'],
    [undefined, '—'],
    [0, '۰'],
    [1405, '۱۴۰۵'],
    [-3757, '-۳۷۵۷'],
    [6529.0, '۶۵۲۹'],
    ['58.24', '۵۸.۲۴'],
    ['رتبه 12 از 9,876', 'رتبه ۱۲ از ۹,۸۷۶'],
    ['', ''],
  ])('%j gives %j', (value, text) => {
    expect(toPersianDigits(value)).toBe(text);
  });
});

describe('toLatinDigits', () => {
  it.each([
    ['۰۱۲۳۴۵۶۷۸۹', '0123456789'],
    ['٠١٢٣٤٥٦٧٨٩', '0123456789'],
    ['۱2٣', '123'],
    ['-۱۲.۵ abc', '-12.5 abc'],
    ['بیست', 'بیست'],
  ])('%j gives %j', (text, latin) => {
    expect(toLatinDigits(text)).toBe(latin);
  });
});
