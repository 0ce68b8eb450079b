// Fails when a built script calls a built-in that the oldest supported browsers lack:
// npx tsx app/checkBuiltIns.ts app/dist
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { buildTargets, findNewerBuiltIns } from './builtIns.ts';

const folder = process.argv[2] ?? 'dist';
const scripts = readdirSync(folder, { recursive: true, encoding: 'utf8' }).filter((name) =>
  name.endsWith('.js'),
);
let failed = scripts.length === 0;
if (failed) console.error(`no scripts in ${folder}`);
for (const name of scripts) {
  for (const { name: builtIn, context } of findNewerBuiltIns(
    readFileSync(join(folder, name), 'utf8'),
  )) {
    console.error(`${name}: ${builtIn}, which ${buildTargets.join(', ')} lack: …${context}…`);
    failed = true;
  }
}
if (failed) process.exit(1);
console.log(`${scripts.length} scripts call no built-in newer than ${buildTargets.join(', ')}`);
