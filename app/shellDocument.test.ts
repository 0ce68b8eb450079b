import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { shellHtml } from './shellDocument';

const document = `<title>{{title}}</title>
<body>
    <script src="./main.ts"></script>
    <div>{{line}}</div>
</body>`;

describe('the shell document', () => {
  it('has its script inline in place of the script element and the texts in place', () => {
    expect(shellHtml(document, 'run();\n', { title: 'رتبه یاب', line: 'a < b & "c"' })).toBe(
      `<title>رتبه یاب</title>
<body>
    <script>
run();
    </script>
    <div>a &lt; b &amp; &quot;c&quot;</div>
</body>`,
    );
  });

  it.each([
    ['a text it does not know', document, 'run();', { title: 't' }, /no text named line/],
    ['no script element', '<p>{{title}}</p>', 'run();', { title: 't' }, /not one/],
    [
      'two script elements',
      '<script src="./main.ts"></script><script src="./main.ts"></script>',
      'run();',
      {},
      /not one/,
    ],
    ['a script that would end early', document, 'x = "</script>"', { title: '', line: '' }, /</],
    ['a script that opens a comment', document, 'x = "<!--"', { title: '', line: '' }, /</],
  ])('fails the build on %s', (_case, template, script, texts, message) => {
    expect(() => shellHtml(template, script, texts)).toThrow(message);
  });

  it('is the real template with one script element', () => {
    const template = readFileSync(new URL('src/shell/index.html', import.meta.url), 'utf8');
    const texts = { appTitle: 'a', logoAlt: 'b', splash: 'c', saveFailedNotice: 'd' };
    expect(shellHtml(template, 'run();', texts)).toContain('<script>\nrun();\n    </script>');
  });
});
