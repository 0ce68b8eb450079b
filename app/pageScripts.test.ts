import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { fontFamily, fontFile } from './src/ui/look/typography';
import { eagerCompileHint, pageScripts, preloaded, scripts } from './pageScripts';

interface FakeChunk {
  type: 'chunk';
  code: string;
  imports: string[];
  dynamicImports: string[];
}
type FakeBundle = Record<string, FakeChunk | { type: 'asset' }>;

const chunk = (code: string, imports: string[] = []): FakeChunk => ({
  type: 'chunk',
  code,
  imports,
  dynamicImports: [],
});

function goodBundle(): FakeBundle {
  return {
    'app.js': chunk(
      'let e=import(`./examText.js`).then(decode);import(`./main.js`).then(m=>m.startApp(e));',
    ),
    'examText.js': chunk('export const examText=read();'),
    'main.js': {
      ...chunk('import"./react.js";const p=()=>import(`./ExamPage.js`);export{x as startApp};', [
        'react.js',
        'toolkit.js',
        'rolldown-runtime.js',
      ]),
      dynamicImports: ['ExamPage.js'],
    },
    // A later part, with the piece of the toolkit only it uses, drawing on the first frame's.
    'ExamPage.js': chunk('import"./Modal.js";import"./main.js";', ['Modal.js', 'main.js']),
    'Modal.js': chunk('export{m};', ['toolkit.js']),
    'react.js': chunk('export{r};', ['rolldown-runtime.js']),
    'toolkit.js': chunk('export{t};', ['react.js', 'rolldown-runtime.js']),
    'rolldown-runtime.js': chunk('export{h};'),
    'assets/NOTICES': { type: 'asset' },
  };
}

function check(bundle: FakeBundle) {
  const plugin = pageScripts(scripts, ['assets/NOTICES']);
  const context = {
    error: (message: string) => {
      throw new Error(message);
    },
  };
  (plugin.generateBundle as (this: unknown, o: object, b: FakeBundle) => void).call(
    context,
    {},
    bundle,
  );
}

describe('pageScripts', () => {
  it("passes the page scripts and marks the first frame's code and libraries for eager compilation", () => {
    const bundle = goodBundle();
    check(bundle);
    for (const name of ['main.js', 'toolkit.js', 'react.js']) {
      expect((bundle[name] as FakeChunk).code.startsWith(eagerCompileHint)).toBe(true);
    }
    for (const name of ['app.js', 'ExamPage.js']) {
      expect((bundle[name] as FakeChunk).code).not.toContain('allFunctionsCalledOnLoad');
    }
  });

  it.each<[string, (bundle: FakeBundle) => void, RegExp]>([
    ['a stray chunk', (b) => (b['chunk-1a2b.js'] = chunk('')), /extra chunk chunk-1a2b\.js/],
    ['a stray file', (b) => (b['style.css'] = { type: 'asset' }), /extra file style\.css/],
    ['a missing part', (b) => delete b['toolkit.js'], /no toolkit\.js/],
    [
      'a loader that imports',
      (b) => (b['app.js'] as FakeChunk).imports.push('main.js'),
      /app\.js imports/,
    ],
    [
      'a text script that imports',
      (b) => (b['examText.js'] as FakeChunk).imports.push('toolkit.js'),
      /examText\.js imports/,
    ],
    ['no text script', (b) => delete b['examText.js'], /no examText\.js/],
    [
      'a loader that never loads the page',
      (b) => ((b['app.js'] as FakeChunk).code = 'load();'),
      /never loads examText\.js; app\.js never loads main\.js/,
    ],
    [
      'a part that imports a stray chunk',
      (b) => (b['react.js'] as FakeChunk).imports.push('x.js'),
      /react\.js imports x\.js/,
    ],
    [
      'an import at run time',
      (b) => (b['toolkit.js'] as FakeChunk).dynamicImports.push('w.js'),
      /run time/,
    ],
    [
      'a first-frame script that imports a later part',
      (b) => (b['main.js'] as FakeChunk).imports.push('Modal.js'),
      /main\.js imports Modal\.js/,
    ],
    [
      'a later part that asks for a first-frame script at run time',
      (b) => (b['ExamPage.js'] as FakeChunk).dynamicImports.push('react.js'),
      /ExamPage\.js imports react\.js at run time/,
    ],
    [
      'a later part reached from nowhere',
      (b) => ((b['main.js'] as FakeChunk).dynamicImports = []),
      /extra chunk ExamPage\.js; extra chunk Modal\.js/,
    ],
    [
      'an import by address',
      (b) => ((b['main.js'] as FakeChunk).code += 'import(u)'),
      /main\.js imports at run time/,
    ],
  ])('fails the build on %s', (_case, spoil, message) => {
    const bundle = goodBundle();
    spoil(bundle);
    expect(() => check(bundle)).toThrow(message);
  });
});

describe('the page shell', () => {
  // The shell's document and its script, as the build puts them together.
  const shell = ['src/shell/index.html', 'src/shell/main.ts']
    .map((file) => readFileSync(new URL(file, import.meta.url), 'utf8'))
    .join('\n');

  it('runs the text script, starts the loader and preloads the main script and its parts', () => {
    expect(shell).toContain(`app.src = '${scripts.loader}';`);
    const hints = [...shell.matchAll(/<link rel="modulepreload" href="([^"]*)"/g)];
    expect(hints.map((hint) => hint[1])).toEqual(preloaded(scripts));
    expect(shell).toContain(`<script type="module" async src="${scripts.text}"></script>`);
  });

  it('registers the page face under the family the theme uses, from the archive font', () => {
    expect(shell).toContain(`new FontFace('${fontFamily}', 'url(${fontFile})'`);
    expect(shell).toContain(`<link rel="preload" href="${fontFile}" as="font"`);
  });
});
