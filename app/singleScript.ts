// Vite plugin: fails the build unless it yields exactly the one self-contained script the shell
// loads (plus the listed assets): no chunks, no style sheets, no imports left at run time.
import type { Plugin } from 'vite';

export function singleScript(scriptName: string, assets: readonly string[]): Plugin {
  return {
    name: 'zarvel-single-script',
    apply: 'build',
    enforce: 'post',
    generateBundle(_options, bundle) {
      const problems: string[] = [];
      for (const [fileName, output] of Object.entries(bundle)) {
        if (output.type === 'chunk') {
          if (fileName !== scriptName) problems.push(`extra chunk ${fileName}`);
          if (output.imports.length > 0) problems.push(`${fileName} imports ${output.imports}`);
          if (output.dynamicImports.length > 0 || output.code.includes('import(')) {
            problems.push(`${fileName} imports at run time`);
          }
        } else if (!assets.includes(fileName)) {
          problems.push(`extra file ${fileName}`);
        }
      }
      if (!(scriptName in bundle)) problems.push(`no ${scriptName}`);
      if (problems.length > 0) this.error(`the page must be one script: ${problems.join('; ')}`);
    },
  };
}
