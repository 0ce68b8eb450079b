// @vitest-environment jsdom
import { keyframes } from '@emotion/react';
import Button from '@mui/material/Button';
import GlobalStyles from '@mui/material/GlobalStyles';
import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { LookProvider } from './LookProvider';
import { emptySheet, placePrebuiltSheet, recordInserts, type PrebuiltSheet } from './prebuiltSheet';
import { createRtlCache, rtlCacheKey } from './rtlCache';

afterEach(() => {
  cleanup();
  document.head.replaceChildren();
});

const spin = keyframes`from { opacity: 0; } to { opacity: 1; }`;

/** A look with the cache's own rules, two page-wide styles and a keyframes rule. */
function Drawing() {
  return (
    <>
      <GlobalStyles styles={{ body: { marginLeft: 3 } }} />
      <GlobalStyles styles={{ 'h1, h2': { paddingRight: 5 } }} />
      <Button variant="contained">one</Button>
      <Button variant="outlined" sx={{ animation: `${spin} 1s` }}>
        two
      </Button>
    </>
  );
}

/** Draws the look over a cache made now, after what the document holds; what it inserted. */
function drawRecorded(): PrebuiltSheet {
  const cache = createRtlCache();
  const recorded = recordInserts(cache);
  render(
    <LookProvider styleCache={cache}>
      <Drawing />
    </LookProvider>,
  );
  cleanup();
  return recorded;
}

describe('a sheet written ahead of a drawing', () => {
  it("records the rules mirrored, the cache's own apart from the page-wide ones", () => {
    const recorded = drawRecorded();
    expect(recorded.rules).toContain('@keyframes');
    expect(recorded.rules).toMatch(/\.muirtl-[\w-]+\{/);
    const globals = recorded.globals.map((global) => global.rules).join('');
    expect(globals).toContain('body{margin-right:3px;}');
    expect(globals).toContain('padding-left:5px');
    expect(recorded.rules).not.toContain('body{');
  });

  it('once in the document, leaves the same drawing nothing to insert', () => {
    const written = drawRecorded();
    placePrebuiltSheet(document, rtlCacheKey, written);
    const placed = [...document.head.querySelectorAll('style')].map((s) => s.textContent).join('');
    expect(placed).toBe(written.globals.map((g) => g.rules).join('') + written.rules);
    expect(drawRecorded()).toEqual(emptySheet);
  });

  it('adds nothing to the document when it holds no rules', () => {
    placePrebuiltSheet(document, rtlCacheKey, emptySheet);
    expect(document.head.children).toHaveLength(0);
  });
});
