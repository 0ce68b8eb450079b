import { describe, expect, it } from 'vitest';
import { findNewerBuiltIns, oldestEngines, type Engines } from './builtIns';

const found = (code: string, engines: Engines = oldestEngines) =>
  findNewerBuiltIns(code, engines).map((finding) => finding.name);

describe('the built-ins newer than the oldest browsers', () => {
  it.each([
    ['a copy sorted', 'const b=a.toSorted((x,y)=>x-y);', ['Array.prototype.toSorted']],
    ['entries grouped', 'Object.groupBy(e,t=>t.k)', ['Object.groupBy']],
    [
      'a promise with its resolvers',
      'let{promise:p,resolve:r}=Promise.withResolvers();',
      ['Promise.withResolvers'],
    ],
    ['a union of sets', 'n.union(new Set(r))', ['Set.prototype.union']],
    ['words split by Intl', 'new Intl.Segmenter("fa",{granularity:"word"})', ['Intl.Segmenter']],
    [
      'two at once, each once',
      'a.toSorted();b.toSorted();Map.groupBy(c,f)',
      ['Array.prototype.toSorted', 'Map.groupBy'],
    ],
    ['what every target has', 'a.findLast(f);a.at(-1);Object.hasOwn(o,k);structuredClone(v)', []],
    ['a toolkit option that shares a name', 'groupBy:E,getOptionLabel:w', []],
    ['a name inside a longer one', 'x.isUnion(a);myPromise.withResolversFake', []],
  ])('%s', (_case, code, names) => {
    expect(found(code)).toEqual(names);
  });

  it('follows the targets: what newer engines have is allowed', () => {
    const code = 'a.toSorted();n.union(m);Promise.try(f)';
    expect(found(code, { chrome: 122, firefox: 127 })).toEqual(['Promise.try']);
  });

  it('shows where it was found', () => {
    const code = `${'x'.repeat(99)};Object.groupBy(a,f)${'y'.repeat(100)}`;
    const [finding] = findNewerBuiltIns(code);
    expect(finding!.context).toBe(`${'x'.repeat(39)};Object.groupBy(a,f)${'y'.repeat(35)}`);
  });
});
