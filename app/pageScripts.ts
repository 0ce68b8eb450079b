// Vite plugin: fails the build unless it yields exactly the page's scripts (plus the listed
// assets). The loader that the shell starts and the script that reads the exam data's text,
// which the shell runs at once, import nothing; the loader loads that script and the main script
// by their addresses at run time. The main script and its library parts, which the shell preloads, import
// only one another. Everything else is a later part: a script that the main script asks for at
// run time by its file name, after the first frame, and that is reached from there. No style
// sheet, no other file.
// The first frame's own code and libraries are marked for eager compilation: the shell has those
// scripts fetched and compiled off the page's thread while the boot waits, and the first frame
// calls most of their functions, so compiling them all then spares lazy compiles on it.
import type { Plugin } from 'vite';

export const eagerCompileHint = '//# allFunctionsCalledOnLoad\n';

export interface PageScripts {
  /** The script the shell starts. */
  loader: string;
  /** The script the shell runs at once, which reads the exam data's text; the loader imports it. */
  text: string;
  /** The script the loader imports; it carries the page's own code for the first frame. */
  main: string;
  /** The library parts the main script imports; the shell preloads them with it. */
  parts: readonly string[];
  /** The scripts marked for eager compilation. */
  eager: readonly string[];
}

/** The page's scripts: the parts are compiled on threads of their own, side by side. */
export const scripts: PageScripts = {
  loader: 'app.js',
  text: 'examText.js',
  main: 'main.js',
  parts: ['react.js', 'toolkit.js', 'rolldown-runtime.js'],
  eager: ['main.js', 'toolkit.js', 'react.js'],
};

/** Every script the shell preloads, main script first. */
export const preloaded = ({ main, parts }: PageScripts) => [main, ...parts];

interface Chunk {
  code: string;
  imports: readonly string[];
  dynamicImports: readonly string[];
}

/** Every `import(…)` in the code names one of the chunk's own later parts, as a plain string. */
function strayRunTimeImports(chunk: Chunk): string[] {
  const calls = chunk.code.matchAll(/\bimport\(([^)]*)\)/g);
  return [...calls]
    .map((call) => call[1]!)
    .filter((argument) => {
      const named = /^["'`]\.\/([^"'`]+)["'`]$/.exec(argument.trim())?.[1];
      return named === undefined || !chunk.dynamicImports.includes(named);
    });
}

export function pageScripts(scripts: PageScripts, assets: readonly string[]): Plugin {
  const { loader, text, main } = scripts;
  const loaded = preloaded(scripts);
  return {
    name: 'zarvel-page-scripts',
    apply: 'build',
    enforce: 'post',
    generateBundle(_options, bundle) {
      const problems: string[] = [];
      const chunks = new Map<string, Chunk>();
      for (const [fileName, output] of Object.entries(bundle)) {
        if (output.type === 'chunk') chunks.set(fileName, output);
        else if (!assets.includes(fileName)) problems.push(`extra file ${fileName}`);
      }
      for (const name of [loader, text, ...loaded]) {
        if (!chunks.has(name)) problems.push(`no ${name}`);
      }
      for (const name of [loader, text]) {
        const chunk = chunks.get(name);
        if (chunk === undefined) continue;
        if (chunk.imports.length > 0) problems.push(`${name} imports ${chunk.imports}`);
        if (chunk.dynamicImports.length > 0) {
          problems.push(`${name} imports at run time: ${chunk.dynamicImports}`);
        }
      }
      const loaderCode = chunks.get(loader)?.code ?? '';
      for (const name of [text, main]) {
        if (!loaderCode.includes(`./${name}`)) problems.push(`${loader} never loads ${name}`);
      }
      // The later parts: reached from the main script at run time, then by any import; they may
      // use what the first frame has loaded.
      const later = new Set<string>();
      const reach = (name: string) => {
        if (later.has(name) || loaded.includes(name) || !chunks.has(name)) return;
        later.add(name);
        const chunk = chunks.get(name)!;
        for (const next of [...chunk.imports, ...chunk.dynamicImports]) reach(next);
      };
      for (const name of chunks.get(main)?.dynamicImports ?? []) reach(name);
      for (const name of loaded) {
        const chunk = chunks.get(name);
        if (!chunk) continue;
        const strays = chunk.imports.filter((imported) => !loaded.includes(imported));
        if (strays.length > 0) problems.push(`${name} imports ${strays}`);
        if (name !== main && chunk.dynamicImports.length > 0) {
          problems.push(`${name} imports at run time: ${chunk.dynamicImports}`);
        }
      }
      for (const [name, chunk] of chunks) {
        if (name === loader || name === text) continue;
        if (!loaded.includes(name) && !later.has(name)) problems.push(`extra chunk ${name}`);
        const early = chunk.dynamicImports.filter((imported) => !later.has(imported));
        if (early.length > 0) problems.push(`${name} imports ${early} at run time`);
        const strays = strayRunTimeImports(chunk);
        if (strays.length > 0) problems.push(`${name} imports at run time by address: ${strays}`);
      }
      if (problems.length > 0) this.error(`the page's scripts: ${problems.join('; ')}`);
      for (const name of scripts.eager) {
        const chunk = bundle[name];
        if (chunk?.type === 'chunk') chunk.code = eagerCompileHint + chunk.code;
      }
    },
  };
}
