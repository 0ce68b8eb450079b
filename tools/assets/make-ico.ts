import { readFileSync, writeFileSync } from 'node:fs';
import { assembleIco } from './ico.ts';

// make-ico.ts OUT.ico IN.png...: the entries in the order given.
const [out, ...inputs] = process.argv.slice(2);
if (!out || inputs.length === 0) {
  console.error('usage: make-ico.ts OUT.ico IN.png...');
  process.exit(2);
}
writeFileSync(out, assembleIco(inputs.map((path) => readFileSync(path))));
