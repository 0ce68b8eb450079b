// @vitest-environment jsdom
import { CacheProvider } from '@emotion/react';
import Box from '@mui/material/Box';
import { cleanup, render } from '@testing-library/react';
import { afterEach, expect, it } from 'vitest';
import { focusRingOf } from './focusRing';
import { createRtlCache } from './rtlCache';

afterEach(cleanup);

it("rings a field's holder by :has(), and where an engine has no :has(), by the field's focus", () => {
  render(
    <CacheProvider value={createRtlCache()}>
      <Box className="holder" sx={focusRingOf({ on: 'holder' })} />
    </CacheProvider>,
  );
  const css = [...document.querySelectorAll('style[data-emotion^="muirtl"]')]
    .map((s) => s.textContent)
    .join('');
  const ring = 'outline:2px solid #06679C;outline-offset:2px;';
  const holder = /\.(muirtl-[\w-]+)/.exec(css)![1];
  expect(css).toContain(`.${holder}:has(:focus-visible){${ring}}`);
  expect(css).toContain(`@supports not selector(:has(*)){.${holder}.Mui-focused{${ring}}}`);
});
