// The screen's frame in the real window: back requests, page switches, leaving the window.
import { describe, expect, it } from 'vitest';
import { appSession, pageTitle, type OpenedApp } from '../support/app';
import { audit } from '../support/axe';
import { backRequests } from '../support/backRequests';

const session = appSession();
let app: OpenedApp | undefined;

const profile = { introSeen: true, province: 'تهران', quota: 'آزاد' };

describe('the frame', () => {
  it('opens on the intro on a first run, right to left, with no serious audit finding', async () => {
    app = await session.open();
    const { page } = app;
    expect(await pageTitle(page)).toBe('رتبه یاب زارول');
    expect(await page.evaluate(() => document.documentElement.dir)).toBe('rtl');
    expect((await audit(page)).blocking).toEqual([]);
  });

  it.each(backRequests)(
    'turns %s on the exam page into the way home, and leaves home uncaught',
    async (_case, back) => {
      app = await session.open({ progress: profile });
      const { page } = app;
      const address = page.url();
      await page.getByRole('button', { name: /شرکت در آزمون/ }).click();
      expect(await pageTitle(page)).toBe('آزمون');
      await back(page);
      await expect.poll(() => pageTitle(page)).toBe('رتبه یاب زارول');
      // A second on the exam's clock turns its menu entry into the way to continue.
      await page.getByRole('button', { name: /شرکت در آزمون|ادامهٔ آزمون/ }).waitFor();
      // On home nothing is caught: no entry of ours is left, so a further back leaves the page
      // as the browser would.
      await expect.poll(() => page.evaluate(() => history.state)).toBeNull();
      expect(page.url()).toBe(address);
    },
  );

  it('goes back from the comparison to the report', async () => {
    app = await session.open({ progress: profile });
    const { page } = app;
    await page.getByRole('button', { name: /ورود سریع نتایج/ }).click();
    await page.getByRole('button', { name: 'مشاهدهٔ کارنامه' }).click();
    await page.getByRole('button', { name: 'مقایسهٔ ۳۱ استان' }).click();
    expect(await pageTitle(page)).toBe('مقایسهٔ استان‌ها');
    await page.goBack();
    await expect.poll(() => pageTitle(page)).toBe('کارنامه');
    await page.goBack();
    await expect.poll(() => pageTitle(page)).toBe('رتبه یاب زارول');
  });

  it('starts every page scrolled to the top', async () => {
    app = await session.open({ progress: profile });
    const { page } = app;
    const area = page.locator('main');
    await area.evaluate((main) => main.scrollTo(0, main.scrollHeight));
    expect(await area.evaluate((main) => main.scrollTop)).toBeGreaterThan(0);
    await page
      .getByRole('button', { name: 'نرم‌افزار تخمین رتبه زارول چگونه کار می‌کند؟' })
      .click();
    expect(await pageTitle(page)).toBe('رتبه یاب زارول');
    expect(await area.evaluate((main) => main.scrollTop)).toBe(0);
  });

  it('saves at once when the window is hidden, and the clock stops there', async () => {
    app = await session.open({ progress: profile });
    const { page } = app;
    await page.getByRole('button', { name: /شرکت در آزمون/ }).click();
    await page
      .getByRole('timer')
      .filter({ hasText: /۰۰:۰۰:۰[۲-۹]/ })
      .waitFor();
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await expect
      .poll(() => (app!.storedProgress() as { seconds: number }).seconds)
      .toBeGreaterThanOrEqual(2);
    const counted = (app.storedProgress() as { seconds: number }).seconds;
    await page.waitForTimeout(1500);
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
      window.dispatchEvent(new Event('blur'));
    });
    await page.reload();
    await page.locator('#start').waitFor({ state: 'detached' });
    // Below the periodic save's ten seconds: it was the hiding that saved.
    expect(counted).toBeLessThan(10);
    expect((app.storedProgress() as { seconds: number }).seconds).toBeLessThanOrEqual(counted + 1);
  });
});
