// Writes the page's tonal colour scheme and its darker contrast tones, so the page ships colours
// and not the colour library.
// Run: npx tsx tools/palette/generate.ts [DIR]   (default: the page's look folder, where both
// files are committed)
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { palette } from '../../app/src/ui/look/palette';
import { contrastModule } from './contrastPalette';
import { schemeModule } from './tonalScheme';

const lookFolder = fileURLToPath(new URL('../../app/src/ui/look/', import.meta.url));
const folder = process.argv[2] ?? lookFolder;

writeFileSync(join(folder, 'tonalScheme.ts'), schemeModule(palette.sea));
writeFileSync(join(folder, 'contrastPalette.ts'), contrastModule(palette));
