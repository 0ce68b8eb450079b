// Vite plugin: the style rules of the page's first screen, written at build time. The build draws
// the first screen once (firstScreenCapture.ts, in a node process of its own, since it needs a
// simulated document) and gives the rules it inserted through the style runtime to the page as
// the module below; the page puts them in before it draws, so its style runtime finds them there.
// Outside the build (tests, the dev server) the module holds no rules.
import { execFile } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import type { Plugin } from 'vite';

export const firstScreenStylesModule = 'virtual:first-screen-styles';
const resolved = `\0${firstScreenStylesModule}`;
const appFolder = fileURLToPath(new URL('.', import.meta.url));
const capture = fileURLToPath(new URL('./firstScreenCapture.ts', import.meta.url));

async function captureFirstScreen(): Promise<string> {
  const { stdout } = await promisify(execFile)(process.execPath, ['--import', 'tsx', capture], {
    cwd: appFolder,
    // The libraries' production code, as the page runs it: their styles differ in development.
    env: { ...process.env, NODE_ENV: 'production' },
    maxBuffer: 16 << 20,
  });
  JSON.parse(stdout);
  return stdout;
}

export function firstScreenStyles(): Plugin {
  let building = false;
  let sheet = JSON.stringify({ names: [], rules: '', globals: [] });
  return {
    name: 'zarvel-first-screen-styles',
    configResolved(config) {
      building = config.command === 'build';
    },
    async buildStart() {
      if (building) sheet = await captureFirstScreen();
    },
    resolveId(source) {
      return source === firstScreenStylesModule ? resolved : undefined;
    },
    load(id) {
      return id === resolved ? `export default ${sheet};` : undefined;
    },
  };
}
