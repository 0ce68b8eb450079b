import { toLatinDigits } from '../model';

const MAX_LENGTH = 2;

/** Keeps ASCII, Persian and Arabic-Indic digits only, at most two of them. */
export function filterCountText(text: string): string {
  return [...text.replace(/[^0-9\u06f0-\u06f9\u0660-\u0669]/g, '')].slice(0, MAX_LENGTH).join('');
}

/** The count a filtered field text stands for; an empty field counts as 0. */
export function countOf(text: string): number {
  return text === '' ? 0 : Number.parseInt(toLatinDigits(text), 10);
}
