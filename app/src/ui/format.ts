import { roundHalfAway, toPersianDigits } from '../model';

/** A number with exactly two decimals, halves rounded away from zero, never "-0.00". */
export function twoDecimals(value: number): string {
  const hundredths = roundHalfAway(value * 100);
  const sign = hundredths < 0 ? '-' : '';
  const abs = Math.abs(hundredths);
  return `${sign}${Math.trunc(abs / 100)}.${String(abs % 100).padStart(2, '0')}`;
}

/** A percentage in Persian digits with two decimals and the Arabic percent sign. */
export function percentText(value: number): string {
  return toPersianDigits(twoDecimals(value)) + '\u066a';
}
