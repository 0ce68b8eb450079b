import { readFileSync, writeFileSync } from 'node:fs';
import { compileBytes } from './output.ts';

// compile.ts IN.json OUT.gz: checks an exam data document and writes it as the page loads it.
const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error('usage: compile.ts IN.json OUT.gz');
  process.exit(2);
}

let bytes: Buffer;
try {
  bytes = readFileSync(input);
} catch (error) {
  console.error(`${input}: ${(error as Error).message}`);
  process.exit(1);
}

const compiled = compileBytes(bytes);
if (!compiled.ok) {
  for (const problem of compiled.problems) console.error(`${input}: ${problem}`);
  console.error(`${input}: ${compiled.problems.length} problem(s); nothing written`);
  process.exit(1);
}
writeFileSync(output, compiled.gzip);
