// With the browser's text size at 24 px instead of 16, every text of every page, dialog and sheet
// grows by half, and at 1093 × 614 (a 1366 × 768 laptop at 125 %) none runs into another, a field
// or its label, none is cut, and nothing scrolls sideways.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { appSession } from '../support/app';
import { settled, tour } from '../support/tour';

const session = appSession();

/** Sets the browser's default text size, as its settings do. */
async function textSizeSetter(page: Page) {
  const cdp = await page.context().newCDPSession(page);
  return (px: number) => cdp.send('Page.setFontSizes', { fontSizes: { standard: px, fixed: px } });
}

/** The size of every text the top layer shows (the open dialog or sheet, else the screen). */
function textSizes(page: Page): Promise<number[]> {
  return page.evaluate(() => {
    const layers = document.querySelectorAll(
      '.MuiModal-root, .zv-sheet-layer:not([data-state="closed"])',
    );
    const layer = layers[layers.length - 1] ?? document.querySelector('.zv-screen')!;
    const walker = document.createTreeWalker(layer, NodeFilter.SHOW_TEXT);
    const sizes: number[] = [];
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.textContent!.trim() === '') continue;
      sizes.push(parseFloat(getComputedStyle(node.parentElement!).fontSize));
    }
    return sizes;
  });
}

/**
 * What is wrong with the top layer's texts as drawn: two texts (a field's typed text counts as
 * one) that overlap, a text cut at its box's edge, a sideways scroll.
 */
function layoutFaults(page: Page): Promise<string[]> {
  return page.evaluate(() => {
    const layers = document.querySelectorAll(
      '.MuiModal-root, .zv-sheet-layer:not([data-state="closed"])',
    );
    const layer = layers[layers.length - 1] ?? document.querySelector('.zv-screen')!;
    const shown = (e: Element | null): boolean => {
      for (; e; e = e.parentElement) {
        const s = getComputedStyle(e);
        if (s.visibility === 'hidden' || s.opacity === '0' || s.display === 'none') return false;
      }
      return true;
    };
    // The part of a box its scrolling areas show; null when they show none of it.
    const visiblePart = (box: DOMRect, e: Element): DOMRect | null => {
      let [left, top, right, bottom] = [box.left, box.top, box.right, box.bottom];
      for (let a = e.parentElement; a; a = a.parentElement) {
        if (getComputedStyle(a).overflow === 'visible') continue;
        const c = a.getBoundingClientRect();
        [left, top] = [Math.max(left, c.left), Math.max(top, c.top)];
        [right, bottom] = [Math.min(right, c.right), Math.min(bottom, c.bottom)];
      }
      return right - left > 1 && bottom - top > 1
        ? new DOMRect(left, top, right - left, bottom - top)
        : null;
    };
    const boxes: { text: string; box: DOMRect }[] = [];
    const add = (text: string, box: DOMRect, e: Element) => {
      const part = visiblePart(box, e);
      if (part) boxes.push({ text, box: part });
    };
    const faults: string[] = [];
    const walker = document.createTreeWalker(layer, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const text = node.textContent!.trim();
      const owner = node.parentElement!;
      if (text === '' || !shown(owner)) continue;
      const range = document.createRange();
      range.selectNodeContents(node);
      for (const box of range.getClientRects()) add(text, box, owner);
      const s = getComputedStyle(owner);
      if (s.overflowX !== 'visible' && owner.scrollWidth > owner.clientWidth + 1) {
        faults.push(`cut: ${text}`);
      }
    }
    for (const input of layer.querySelectorAll('input')) {
      // An empty field shows its label at rest in its place.
      if (!shown(input) || input.type === 'hidden' || input.value === '') continue;
      const r = input.getBoundingClientRect();
      const s = getComputedStyle(input);
      const top = r.top + parseFloat(s.paddingTop);
      const bottom = r.bottom - parseFloat(s.paddingBottom);
      boxes.push({
        text: `the field ${input.getAttribute('aria-label') ?? input.id}`,
        box: new DOMRect(r.left, top, r.width, bottom - top),
      });
    }
    const overlap = (a: DOMRect, b: DOMRect) =>
      Math.min(a.right, b.right) - Math.max(a.left, b.left) > 1 &&
      Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 1;
    for (let i = 0; i < boxes.length; i++) {
      for (let j = i + 1; j < boxes.length; j++) {
        if (overlap(boxes[i]!.box, boxes[j]!.box)) {
          faults.push(`overlap: "${boxes[i]!.text}" and "${boxes[j]!.text}"`);
        }
      }
    }
    for (const scroller of [document.scrollingElement!, ...layer.querySelectorAll('main')]) {
      if (scroller.scrollWidth > scroller.clientWidth) faults.push(`sideways: ${scroller.tagName}`);
    }
    return faults;
  });
}

describe('at a text size of 24 px', () => {
  it('grows every text by half, and at 1093 × 614 lays it out with no overlap or cut', async () => {
    const app = await session.open({ contextOptions: { viewport: { width: 1093, height: 614 } } });
    const { page } = app;
    const setTextSize = await textSizeSetter(page);
    const faults: Record<string, string[]> = {};
    for (const place of tour) {
      await setTextSize(16);
      await place.reach(page);
      await settled(page);
      const usual = await textSizes(page);
      await setTextSize(24);
      const large = await textSizes(page);
      expect(large.length, place.name).toBe(usual.length);
      expect(large, place.name).toEqual(usual.map((size) => size * 1.5));
      faults[place.name] = await layoutFaults(page);
    }
    expect(faults).toEqual(Object.fromEntries(tour.map((place) => [place.name, []])));
  });
});
