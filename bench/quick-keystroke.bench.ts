// A keystroke in a quick-entry count field to the next painted frame, in headless Chromium
// against the real launcher. Needs `make build` first.
//
//   npx tsx bench/quick-keystroke.bench.ts
//   ZARVEL_CPU_RATES=1,4,6 npx tsx bench/quick-keystroke.bench.ts [launcher...]   (see cpuRate.ts
//   and launchers.ts)
//
// Measured inside the page, from the event's time stamp (see frameProbe.ts). Every keystroke types a digit other than the one the
// field holds, so each one changes a count; the bench counts those that did and reports only
// them.
import type { Locator } from 'playwright-core';
import { startBrowser } from '../e2e/support/browser';
import { toLatinDigits } from '../app/src/model';
import { compared, cpuRates, frameGoal, RateSamples } from './cpuRate';
import { framedAfter, installFrameProbe, type FrameFigures } from './frameProbe';
import { openEach, type Opened } from './launchers';

const keystrokes = Number(process.env.ZARVEL_KEYSTROKES ?? 100);
const warmUp = 10;
interface Subject extends Opened {
  cards: Locator[];
  results: RateSamples<FrameFigures>;
  changed: number;
}

const rates = cpuRates();
const browser = await startBrowser();
const subjects: Subject[] = [];
try {
  await openEach(browser, rates, subjects, async ({ page }) => {
    await page.getByRole('button', { name: /ورود سریع نتایج/ }).click();
    const cards = await page.getByRole('group').all();
    await installFrameProbe(page, 'input');
    return { cards, results: new RateSamples<FrameFigures>(rates), changed: 0 };
  });

  // The fields are visited in turn: the correct field of every subject, then the wrong ones,
  // and so on. Each visit types the next of the digits 1 to 4 for that field, so it always
  // differs from what the field holds, and every sum stays valid (at most 8 of a subject's 10 or
  // more questions), so each redraw also estimates the ranks.
  const total = warmUp + keystrokes * rates.length;
  for (let i = 0; i < total; i++) {
    for (const subject of subjects) {
      const { app, throttle, cards, results } = subject;
      const rate = results.rateOf(i);
      const round = Math.floor(i / cards.length);
      const field = cards[i % cards.length]!.getByRole('textbox').nth(round % 2);
      const digit = String(1 + (Math.floor(round / 2) % 4));
      const before = toLatinDigits(await field.inputValue());
      await field.click();
      await throttle.set(rate);
      const figures = await framedAfter(app.page, () => app.page.keyboard.press(digit));
      await throttle.set(1);
      const after = toLatinDigits(await field.inputValue());
      const didChange = after === digit && before !== digit;
      if (didChange) subject.changed++;
      if (i >= warmUp && didChange) results.add(rate, figures);
    }
  }
  for (const { app } of subjects) {
    if (!(await app.page.getByRole('button', { name: 'مشاهدهٔ کارنامه' }).isEnabled())) {
      throw new Error('the sheet became invalid: the keystrokes did not measure the full redraw');
    }
  }

  for (const { label, changed } of subjects) {
    console.log(
      `${label ? `${label}: ` : ''}${changed} of ${total} keystrokes changed their field's ` +
        `value (${warmUp} of them warm-up); only those are measured, each redrawing a valid sheet`,
    );
    if (changed !== total) console.log('SOME KEYSTROKES CHANGED NOTHING');
  }
  const runs = subjects.map(({ label, results }) => ({ label, samples: results }));
  console.log(compared('input event to the end of its handlers', runs, (k) => k.handled));
  console.log(compared('input event to the next animation frame', runs, (k) => k.frame));
  console.log(compared('input event to the painted frame', runs, (k) => k.painted, frameGoal));
} finally {
  for (const { app } of subjects) await app.close();
  await browser.close();
}
