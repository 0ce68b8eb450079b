import { toPersianDigits } from '../../../model';

const twoDigits = (n: number) => String(n).padStart(2, '0');

/** Counted exam time as hours:minutes:seconds in Persian digits; hours grow without a limit. */
export function elapsedText(seconds: number): string {
  const hours = Math.floor(seconds / 3600);
  const minutes = Math.floor((seconds % 3600) / 60);
  return toPersianDigits(`${twoDigits(hours)}:${twoDigits(minutes)}:${twoDigits(seconds % 60)}`);
}
