import { describe, expect, it } from 'vitest';
import { provincesHolding } from './provinceFilter';

describe('provinces holding the typed text', () => {
  const provinces = ['تهران', 'فارس', 'خراسان رضوی', 'خراسان شمالی'];
  it.each([
    ['nothing typed', '', provinces],
    ['only spaces', '   ', provinces],
    ['a whole name', 'فارس', ['فارس']],
    ['a part, in data order', 'خراسان', ['خراسان رضوی', 'خراسان شمالی']],
    ['spaces around it', ' رضوی ', ['خراسان رضوی']],
    ['an inner space kept', 'خراسان ش', ['خراسان شمالی']],
    ['no name', 'کیش', []],
  ])('%s', (_case, typed, expected) => {
    expect(provincesHolding(provinces, typed)).toEqual(expected);
  });
});
