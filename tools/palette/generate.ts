// Writes the page's tonal colour scheme, so the page ships colours and not the colour library.
// Run: npx tsx tools/palette/generate.ts [OUT.ts]   (default: the page's committed scheme file)
import { writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { palette } from '../../app/src/ui/look/palette';
import { schemeModule } from './tonalScheme';

const committedFile = fileURLToPath(
  new URL('../../app/src/ui/look/tonalScheme.ts', import.meta.url),
);

writeFileSync(process.argv[2] ?? committedFile, schemeModule(palette.sea));
