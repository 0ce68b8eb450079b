// In the system's forced colours (Windows' high-contrast themes, dark and light), the keyboard's
// place is drawn on every control of every page, dialog and sheet, in the system's highlight
// colour; and the parts whose fill said something keep saying it with edges and system colours.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { answerKey, home, report } from '../../app/src/texts';
import { appSession, type OpenedApp } from '../support/app';
import {
  changedPixels,
  drawnColour,
  systemColour,
  walkWithTab,
  type Reached,
} from '../support/focusRing';
import { settled, tour } from '../support/tour';

const session = appSession();
let app: OpenedApp | undefined;

const schemes = ['dark', 'light'] as const;
type Scheme = (typeof schemes)[number];

async function openForced(scheme: Scheme, progress?: object): Promise<Page> {
  app = await session.open(progress ? { progress } : undefined);
  await app.page.emulateMedia({ forcedColors: 'active', colorScheme: scheme });
  return app.page;
}

// The answer key holds 135 tiles of one kind: the first of them show its ring well enough.
const mostControls = 45;
// The ring is 2 px wide, 2 px off the control (or inside it, where a scroller would clip it).
const margin = 6;

/** A screenshot of the control's box and a margin around it. */
function shot(page: Page, { box }: Reached): Promise<Buffer> {
  const clip = {
    x: box.x - margin,
    y: box.y - margin,
    width: box.width + 2 * margin,
    height: box.height + 2 * margin,
  };
  return page.screenshot({ clip, animations: 'disabled', caret: 'hide' });
}

describe.each(schemes)('in forced colours, %s', (scheme) => {
  it('rings every control the keyboard reaches in the highlight colour', async () => {
    const page = await openForced(scheme);
    const highlight = await systemColour(page, 'Highlight');
    const drawnHighlight = await drawnColour(page, 'Highlight');
    const unringed: string[] = [];
    // Per kind of control: the pixels of its ring, and its perimeter.
    const rings: Record<string, [ring: number, perimeter: number, others: number]> = {};
    for (const place of tour) {
      await place.reach(page);
      await settled(page);
      const controls = await walkWithTab(page, mostControls, async (control) => {
        // The ring as drawn, on the first control of each kind: there while it has the focus,
        // gone once it has not.
        if (control.kind in rings || control.box.y < margin) return;
        const focused = await shot(page, control);
        await page.evaluate(() => (document.activeElement as HTMLElement).blur());
        const blurred = await shot(page, control);
        const { changed, inColour } = await changedPixels(page, blurred, focused, drawnHighlight);
        const perimeter = 2 * (control.box.width + control.box.height);
        rings[control.kind] = [inColour, Math.round(perimeter), changed - inColour];
        await page.keyboard.press('Shift+Tab');
        await page.keyboard.press('Tab');
      });
      expect(controls.length, place.name).toBeGreaterThan(0);
      for (const { kind, name, outline } of controls) {
        const { style, width, color } = outline;
        if (style !== 'solid' || width < 2 || color !== highlight) {
          unringed.push(`${place.name}: ${kind} "${name}": ${style} ${width}px ${color}`);
        }
      }
    }
    expect(unringed).toEqual([]);
    expect(Object.keys(rings).sort()).toEqual(
      [
        'chip',
        'drop-down',
        'filled button',
        'icon button',
        'list row',
        'outlined button',
        'search field',
        'text button',
        'text field',
        'tile',
        'tile header',
      ].sort(),
    );
    // A ring 2 px wide all round a box has about twice its perimeter in pixels (a round one
    // less, and blended at its edge); what the page draws over it (a raised label, a list opened
    // below) takes some away. Other changes are the toolkit's own marks of the focus (a ripple).
    for (const [kind, [ring, perimeter, others]] of Object.entries(rings)) {
      expect(ring, `${kind}: ${ring} of ${perimeter}, ${others} other`).toBeGreaterThan(
        0.8 * perimeter,
      );
    }
    // It walks every control of the whole tour with Tab and reads each one: on two busy cores that
    // takes minutes.
  }, 300_000);

  it('frames the notice, edges dialogs and sheets, and fills the bars with the highlight', async () => {
    const page = await openForced(scheme, { introSeen: true, province: 'تهران', quota: 'آزاد' });
    const highlight = await systemColour(page, 'Highlight');
    const edge = (selector: string) =>
      page
        .locator(selector)
        .first()
        .evaluate((e) => {
          const s = getComputedStyle(e);
          return `${s.borderTopStyle} ${s.borderBottomStyle} ${parseFloat(s.borderTopWidth) > 0}`;
        });
    const fill = (selector: string) =>
      page
        .locator(selector)
        .first()
        .evaluate((e) => getComputedStyle(e).backgroundColor);

    // The quick entry's raised labels stand in a gap of the field's edge, on the page's colour.
    await page.getByRole('button', { name: /ورود سریع نتایج/ }).click();
    const canvas = await systemColour(page, 'Canvas');
    const labels = await page
      .locator('.MuiInputLabel-shrink')
      .evaluateAll((all) => all.map((label) => getComputedStyle(label).backgroundColor));
    expect(labels.length).toBe(24);
    expect(new Set(labels)).toEqual(new Set([canvas]));
    await page.goBack();

    await page.getByRole('button', { name: new RegExp(home.takeExam) }).click();
    await page.getByRole('group').getByRole('button').first().click();
    expect(await edge('.MuiLinearProgress-root')).toBe('solid solid true');
    expect(await fill('.MuiLinearProgress-bar')).toBe(highlight);

    await page.getByRole('button', { name: 'پاسخ‌برگ و انتخاب درس' }).click();
    await settled(page);
    expect(await edge('.MuiDrawer-paper')).toBe('solid solid true');
    await page.goBack();
    await page.getByRole('button', { name: 'پایان و تصحیح آزمون' }).click();
    await settled(page);
    expect(await edge('.MuiDialog-paper')).toBe('solid solid true');
    await page.getByRole('dialog').getByRole('button', { name: 'تأیید' }).click();
    await page.getByRole('button', { name: report.compareProvinces }).waitFor();

    // The subject bars: each track edged, the filled part in the highlight.
    const bars = await page.evaluate(() =>
      [...document.querySelectorAll('[role="group"] > [aria-hidden="true"]:has(> div)')].map(
        (track) => {
          const bar = track.firstElementChild!;
          return [getComputedStyle(track).borderTopStyle, getComputedStyle(bar).backgroundColor];
        },
      ),
    );
    expect(bars.length).toBe(8);
    for (const [track, bar] of bars) expect([track, bar]).toEqual(['solid', highlight]);

    // A notice: the card cannot be saved.
    await page.evaluate(() => {
      (window as unknown as { downloadCard: () => void }).downloadCard = () => {
        throw new Error('refused');
      };
    });
    await page.getByRole('button', { name: report.saveImage }).click();
    await page.locator('.MuiSnackbarContent-root').waitFor();
    expect(await edge('.MuiSnackbarContent-root')).toBe('solid solid true');

    // The answer key: edged, its icons in the colour of their text; the accepted options stand
    // in the highlight, the others do not.
    await page.getByRole('button', { name: answerKey.button }).click();
    await settled(page);
    const keySheet = page.getByRole('dialog', { name: answerKey.title });
    expect(
      await keySheet.evaluate((e) => {
        const s = getComputedStyle(e);
        return `${s.borderTopStyle} ${s.borderBottomStyle} ${parseFloat(s.borderTopWidth) > 0}`;
      }),
    ).toBe('solid solid true');
    const iconColours = await keySheet
      .locator('svg')
      .evaluateAll((icons) =>
        icons.map(
          (icon) => getComputedStyle(icon).color === getComputedStyle(icon.parentElement!).color,
        ),
      );
    expect(iconColours.length).toBeGreaterThan(10);
    expect(iconColours.every(Boolean)).toBe(true);
    await page.getByRole('button', { name: /^سؤال ۱ •/ }).click();
    const options = await page
      .getByRole('region', { name: /^سؤال ۱ •/ })
      .locator('p')
      .evaluateAll((texts) =>
        texts.slice(1, 5).map((text) => getComputedStyle(text).backgroundColor),
      );
    expect(options.filter((colour) => colour === highlight).length).toBeGreaterThan(0);
    expect(options.filter((colour) => colour !== highlight).length).toBeGreaterThan(0);
  });
});
