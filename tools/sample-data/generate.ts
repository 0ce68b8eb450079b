import { writeFileSync } from 'node:fs';
import { sampleDocument } from './sampleDocument.ts';

// generate.ts OUT.json: writes the bundled sample exam document (same bytes on every run).
const [output] = process.argv.slice(2);
if (!output) {
  console.error('usage: generate.ts OUT.json');
  process.exit(2);
}
writeFileSync(output, JSON.stringify(sampleDocument()));
