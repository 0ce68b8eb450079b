// Vite plugin: the page shell, emitted as the archive's index.html. Its document is
// `src/shell/index.html`, in which the shell's script `src/shell/main.ts`, built as one classic
// script of its own, takes the place of its script element, inline, and each {{name}} takes a
// text of the page's texts. The shell stays one document that runs before any file of the page
// arrives.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { build, type Plugin } from 'vite';

const template = fileURLToPath(new URL('./src/shell/index.html', import.meta.url));
const entry = fileURLToPath(new URL('./src/shell/main.ts', import.meta.url));
const textsModule = fileURLToPath(new URL('./src/texts.ts', import.meta.url));
const scriptElement = '<script src="./main.ts"></script>';

const escapes: Record<string, string> = {
  '&': '&amp;',
  '<': '&lt;',
  '>': '&gt;',
  '"': '&quot;',
};
const escapeHtml = (text: string) => text.replace(/[&<>"]/g, (c) => escapes[c]!);

/** The document with the script inline and the texts in place; throws on what does not fit. */
export function shellHtml(
  document: string,
  script: string,
  texts: Readonly<Record<string, string>>,
): string {
  if (document.split(scriptElement).length !== 2) throw new Error(`not one ${scriptElement}`);
  // The parser would end the script at either of these.
  if (/<\/script|<!--/i.test(script)) throw new Error('the script holds </script or <!--');
  const filled = document.replace(/\{\{(\w+)\}\}/g, (_match, name: string) => {
    const text = texts[name];
    if (text === undefined) throw new Error(`no text named ${name}`);
    return escapeHtml(text);
  });
  return filled.replace(scriptElement, () => `<script>\n${script.trim()}\n    </script>`);
}

/** The module built as one file of the format, for the target. */
async function buildOne(
  input: string,
  format: 'iife' | 'es',
  target: string | string[] | false,
): Promise<string> {
  const result = await build({
    configFile: false,
    logLevel: 'warn',
    build: {
      write: false,
      target: target || 'es2022',
      minify: format === 'iife',
      // An app build drops an entry's exports unless told to keep them.
      rolldownOptions: { input, preserveEntrySignatures: 'strict', output: { format } },
    },
  });
  const outputs = Array.isArray(result) ? result : [result];
  const chunks = outputs.flatMap((out) => ('output' in out ? out.output : []));
  if (chunks.length !== 1 || chunks[0]!.type !== 'chunk') {
    throw new Error(`${input} built into ${chunks.length} files`);
  }
  return chunks[0]!.code;
}

/** The page's texts, from the module that holds them all. */
async function pageTexts(): Promise<Record<string, unknown>> {
  const code = await buildOne(textsModule, 'es', 'es2022');
  return import(`data:text/javascript;base64,${Buffer.from(code).toString('base64')}`);
}

/** The shell document as the archive's index.html; `texts` maps each {{name}} to a text's name. */
export function shellDocument(texts: Readonly<Record<string, string>>): Plugin {
  let target: string | string[] | false = false;
  return {
    name: 'zarvel-shell-document',
    apply: 'build',
    configResolved(config) {
      target = config.build.target;
    },
    async generateBundle() {
      const [script, all] = await Promise.all([buildOne(entry, 'iife', target), pageTexts()]);
      const filled = Object.fromEntries(
        Object.entries(texts).map(([name, text]) => {
          const value = all[text];
          if (typeof value !== 'string') throw new Error(`no text ${text} in the page's texts`);
          return [name, value];
        }),
      );
      const source = shellHtml(readFileSync(template, 'utf8'), script, filled);
      this.emitFile({ type: 'asset', fileName: 'index.html', source });
    },
  };
}
