import { describe, expect, it } from 'vitest';
import { percentText, twoDecimals } from './format';

describe('twoDecimals', () => {
  it.each([
    [0, '0.00'],
    [12.5, '12.50'],
    [-3.25, '-3.25'],
    [56.666666, '56.67'],
    [-33.333333, '-33.33'],
    [0.125, '0.13'],
    [-0.125, '-0.13'],
    [-0.001, '0.00'],
    [100, '100.00'],
  ])('%s gives %s', (value, text) => {
    expect(twoDecimals(value)).toBe(text);
  });
});

it('writes a percentage in Persian digits with the Arabic percent sign', () => {
  expect(percentText(-3.25)).toBe('-۳.۲۵٪');
});
