// Vite plugin: fails the build unless it yields exactly the page's scripts (plus the listed
// assets): the loader that the shell starts, which imports nothing and loads the main script by
// its address at run time, and the main script with the parts it imports, none of them imported
// at run time. No other chunk, no style sheet, no other file.
// The page's own code is marked for eager compilation: the shell has every script fetched and
// compiled while the boot waits, so compiling its functions then spares lazy compiles later.
import type { Plugin } from 'vite';

export const eagerCompileHint = '//# allFunctionsCalledOnLoad\n';

export interface PageScripts {
  /** The script the shell starts. */
  loader: string;
  /** The script the loader imports; it carries the page's own code. */
  main: string;
  /** The library parts the main script imports; the shell preloads them with it. */
  parts: readonly string[];
}

/** The page's scripts: the parts are compiled on threads of their own, side by side. */
export const scripts: PageScripts = {
  loader: 'app.js',
  main: 'main.js',
  parts: ['react.js', 'toolkit.js', 'rolldown-runtime.js'],
};

/** Every script the shell preloads, main script first. */
export const preloaded = ({ main, parts }: PageScripts) => [main, ...parts];

export function pageScripts(scripts: PageScripts, assets: readonly string[]): Plugin {
  const { loader, main } = scripts;
  const loaded = preloaded(scripts);
  return {
    name: 'zarvel-page-scripts',
    apply: 'build',
    enforce: 'post',
    generateBundle(_options, bundle) {
      const problems: string[] = [];
      for (const [fileName, output] of Object.entries(bundle)) {
        if (output.type === 'asset') {
          if (!assets.includes(fileName)) problems.push(`extra file ${fileName}`);
        } else if (fileName === loader) {
          if (output.imports.length > 0) problems.push(`${loader} imports ${output.imports}`);
          if (!output.code.includes(`./${main}`)) problems.push(`${loader} never loads ${main}`);
        } else if (!loaded.includes(fileName)) {
          problems.push(`extra chunk ${fileName}`);
        } else {
          const strays = output.imports.filter((name) => !loaded.includes(name));
          if (strays.length > 0) problems.push(`${fileName} imports ${strays}`);
          if (output.code.includes('import(')) problems.push(`${fileName} imports at run time`);
        }
        if (output.type === 'chunk' && output.dynamicImports.length > 0) {
          problems.push(`${fileName} imports at run time: ${output.dynamicImports}`);
        }
      }
      for (const name of [loader, ...loaded]) {
        if (!(name in bundle)) problems.push(`no ${name}`);
      }
      if (problems.length > 0) this.error(`the page's scripts: ${problems.join('; ')}`);
      const mainChunk = bundle[main];
      if (mainChunk?.type === 'chunk') mainChunk.code = eagerCompileHint + mainChunk.code;
    },
  };
}
