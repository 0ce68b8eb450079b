// The keyboard's place as it is drawn: a walk with Tab through every control of what the page
// shows, the outline each control gets, and the share of a ring's pixels in a colour.
import type { Page } from 'playwright-core';

export interface Reached {
  /** The toolkit's kind of control (button, field, chip...), by its classes. */
  kind: string;
  /** What a reader hears of it, shortened. */
  name: string;
  /** The computed outline of the control, or of the field that holds it. */
  outline: { style: string; width: number; color: string };
  /** The box the ring is drawn around. */
  box: { x: number; y: number; width: number; height: number };
}

/** The colour a system colour keyword stands for now, as computed. */
export function systemColour(page: Page, keyword: string): Promise<string> {
  return page.evaluate((keyword) => {
    const probe = document.createElement('div');
    probe.style.color = keyword;
    document.body.append(probe);
    const colour = getComputedStyle(probe).color;
    probe.remove();
    return colour;
  }, keyword);
}

/** The first pixel of a PNG, as `rgb(r, g, b)`. */
function firstPixel(page: Page, png: Buffer): Promise<string> {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const drawing = canvas.getContext('2d')!;
    drawing.drawImage(image, 0, 0);
    const [r, g, b] = drawing.getImageData(0, 0, 1, 1).data;
    return `rgb(${r}, ${g}, ${b})`;
  }, png.toString('base64'));
}

/**
 * The colour that a system colour keyword is drawn in over the window's background, as a
 * screenshot shows it (a system colour may be translucent).
 */
export async function drawnColour(page: Page, keyword: string): Promise<string> {
  await page.evaluate((keyword) => {
    const probe = document.createElement('div');
    probe.id = 'zv-colour-probe';
    probe.style.cssText = `position:fixed;inset:0 auto auto 0;width:8px;height:8px;z-index:99999;background-color:${keyword}`;
    document.body.append(probe);
  }, keyword);
  const png = await page.screenshot({ clip: { x: 2, y: 2, width: 2, height: 2 } });
  await page.evaluate(() => document.getElementById('zv-colour-probe')!.remove());
  return firstPixel(page, png);
}

/** The control that has the keyboard's focus, or null. */
function reached(page: Page): Promise<(Reached & { id: string }) | null> {
  return page.evaluate(() => {
    const focused = document.activeElement as (HTMLElement & { zvWalk?: string }) | null;
    if (focused === null || focused === document.body) return null;
    focused.zvWalk ??= String(Math.random());
    const holder = focused.closest('.MuiInputBase-root') ?? focused;
    const classes = holder.className.toString();
    const kinds: [RegExp, string][] = [
      [/MuiAutocomplete-inputRoot/, 'search field'],
      [/MuiSelect-root|MuiInputBase-root.*MuiSelect/, 'drop-down'],
      [/MuiInputBase-root/, 'text field'],
      [/MuiButton-contained/, 'filled button'],
      [/MuiButton-outlined/, 'outlined button'],
      [/MuiButton-text/, 'text button'],
      [/MuiIconButton/, 'icon button'],
      [/MuiListItemButton/, 'list row'],
      [/MuiChip/, 'chip'],
      [/zv-key-header/, 'tile header'],
      [/MuiButtonBase/, 'tile'],
    ];
    const kind = kinds.find(([pattern]) => pattern.test(classes))?.[1] ?? focused.tagName;
    const style = getComputedStyle(holder);
    const rect = holder.getBoundingClientRect();
    const name = focused.getAttribute('aria-label') ?? focused.textContent ?? '';
    return {
      id: focused.zvWalk,
      kind: focused.closest('.MuiSelect-root, .MuiSelect-select') ? 'drop-down' : kind,
      name: name.trim().slice(0, 40),
      outline: {
        style: style.outlineStyle,
        width: parseFloat(style.outlineWidth),
        color: style.outlineColor,
      },
      box: { x: rect.x, y: rect.y, width: rect.width, height: rect.height },
    };
  });
}

/**
 * Presses Tab until the focus comes back to a control it was on, and returns every control it
 * reached on the way, at most `limit`. On each, `visit` runs while it has the focus.
 */
export async function walkWithTab(
  page: Page,
  limit: number,
  visit?: (control: Reached) => Promise<void>,
): Promise<Reached[]> {
  const seen = new Set<string>();
  const controls: Reached[] = [];
  for (let presses = 0; controls.length < limit && presses < limit + 5; presses++) {
    await page.keyboard.press('Tab');
    const control = await reached(page);
    if (control === null) continue;
    if (seen.has(control.id)) break;
    seen.add(control.id);
    const { id: _id, ...rest } = control;
    controls.push(rest);
    await visit?.(rest);
  }
  return controls;
}

/** What changed between two screenshots of the same place: how many pixels, and how many of
 * them took the colour. */
export function changedPixels(
  page: Page,
  before: Buffer,
  after: Buffer,
  colour: string,
): Promise<{ changed: number; inColour: number }> {
  return page.evaluate(
    async ({ shots, colour }) => {
      const pixels: Uint8ClampedArray[] = [];
      let width = 0;
      for (const data of shots) {
        const image = new Image();
        image.src = 'data:image/png;base64,' + data;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = width = image.width;
        canvas.height = image.height;
        const drawing = canvas.getContext('2d')!;
        drawing.drawImage(image, 0, 0);
        pixels.push(drawing.getImageData(0, 0, image.width, image.height).data);
      }
      const [p, q] = pixels as [Uint8ClampedArray, Uint8ClampedArray];
      const wanted = colour.match(/\d+/g)!.map(Number);
      let changed = 0;
      let inColour = 0;
      for (let i = 0; i < p.length && width > 0; i += 4) {
        if (p[i] === q[i] && p[i + 1] === q[i + 1] && p[i + 2] === q[i + 2]) continue;
        changed++;
        const d = [0, 1, 2].reduce((sum, c) => sum + Math.abs(q[i + c]! - wanted[c]!), 0);
        if (d < 60) inColour++;
      }
      return { changed, inColour };
    },
    { shots: [before.toString('base64'), after.toString('base64')], colour },
  );
}
