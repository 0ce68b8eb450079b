// The questions: text, four options and the answer key of each.
import { OPTION_COUNT, QUESTION_COUNT } from '../../../app/src/model/examData.ts';
import { element } from '../path.ts';
import { expectLength } from './lists.ts';
import type { Report } from './report.ts';

export function checkBank(value: unknown, report: Report) {
  if (!Array.isArray(value)) return report('bank', 'must be a list');
  expectLength(value, QUESTION_COUNT, 'bank', report);
  value.forEach((row, q) => {
    const path = element('bank', q);
    if (!Array.isArray(row)) return report(path, 'must be a list');
    if (row.length !== OPTION_COUNT + 2) {
      return report(path, `has ${row.length} elements, not ${OPTION_COUNT + 2}`);
    }
    for (let i = 0; i <= OPTION_COUNT; i++) {
      if (typeof row[i] !== 'string') report(element(path, i), 'must be a string');
    }
    checkKey(row[OPTION_COUNT + 1], element(path, OPTION_COUNT + 1), report);
  });
}

function checkKey(key: unknown, path: string, report: Report) {
  const numbers = Array.isArray(key) ? key : [key];
  if (Array.isArray(key) && (key.length < 1 || key.length > 2)) {
    return report(path, `lists ${key.length} keys, not 1 or 2`);
  }
  for (const n of numbers) {
    if (!Number.isInteger(n)) report(path, 'must be an integer or a list of integers');
    else if (n < 1 || n > OPTION_COUNT) report(path, `key ${n} is outside 1 to ${OPTION_COUNT}`);
  }
  if (numbers.length === 2 && numbers[0] === numbers[1]) {
    report(path, `lists key ${numbers[0]} twice; a two-key question needs two different keys`);
  }
}
