import { describe, expect, it } from 'vitest';
import { packageFolder } from './notices';

describe('packageFolder', () => {
  it.each([
    ['/r/node_modules/react/index.js', '/r/node_modules/react'],
    ['/r/node_modules/@mui/material/Box/Box.js', '/r/node_modules/@mui/material'],
    // A nested copy belongs to the inner package, not to the one that carries it.
    [
      '/r/node_modules/@emotion/cache/node_modules/stylis/dist/x.js',
      '/r/node_modules/@emotion/cache/node_modules/stylis',
    ],
    ['C:\\r\\node_modules\\clsx\\dist\\clsx.mjs', 'C:/r/node_modules/clsx'],
    ['\0/r/node_modules/react/jsx-runtime.js?commonjs', '/r/node_modules/react'],
    ['/r/app/src/main.tsx', undefined],
    ['/r/node_modules/@scope', undefined],
  ])('%s', (id, folder) => {
    expect(packageFolder(id)).toBe(folder);
  });
});
