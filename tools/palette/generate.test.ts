import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

const here = fileURLToPath(new URL('.', import.meta.url));

describe('palette generator', () => {
  // Runs under tsx: the colour library's extensionless imports do not load in the test runner.
  it('wrote the committed scheme from the current seed', () => {
    const out = join(mkdtempSync(join(tmpdir(), 'zarvel-palette-')), 'tonalScheme.ts');
    execFileSync('npx', ['tsx', join(here, 'generate.ts'), out]);
    const committed = readFileSync(join(here, '../../app/src/ui/look/tonalScheme.ts'), 'utf8');
    expect(readFileSync(out, 'utf8')).toBe(committed);
    expect(committed).toContain("primary: '#");
  });
});
