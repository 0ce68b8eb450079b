// @vitest-environment jsdom
import { CacheProvider } from '@emotion/react';
import Box from '@mui/material/Box';
import { cleanup, render } from '@testing-library/react';
import { afterEach, expect, it } from 'vitest';
import { createRtlCache } from './rtlCache';

afterEach(cleanup);

it('mirrors the sides of every style for the right-to-left page', () => {
  const cache = createRtlCache();
  render(
    <CacheProvider value={cache}>
      <Box sx={{ marginLeft: '3px', paddingRight: '5px', textAlign: 'left' }} />
    </CacheProvider>,
  );
  const css = [...document.querySelectorAll('style[data-emotion^="muirtl"]')]
    .map((s) => s.textContent)
    .join('');
  expect(css).toContain('margin-right:3px');
  expect(css).toContain('padding-left:5px');
  expect(css).toContain('text-align:right');
  expect(css).not.toContain('margin-left');
});
