import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

const here = fileURLToPath(new URL('.', import.meta.url));
const look = join(here, '../../app/src/ui/look');

describe('palette generator', () => {
  // Runs under tsx: the colour library's extensionless imports do not load in the test runner.
  it('wrote the committed scheme and contrast tones from the current palette', () => {
    const out = mkdtempSync(join(tmpdir(), 'zarvel-palette-'));
    execFileSync('npx', ['tsx', join(here, 'generate.ts'), out]);
    for (const file of ['tonalScheme.ts', 'contrastPalette.ts']) {
      const committed = readFileSync(join(look, file), 'utf8');
      expect(readFileSync(join(out, file), 'utf8'), file).toBe(committed);
    }
    expect(readFileSync(join(look, 'tonalScheme.ts'), 'utf8')).toContain("primary: '#");
    expect(readFileSync(join(look, 'contrastPalette.ts'), 'utf8')).toContain("teal: '#");
  });
});
