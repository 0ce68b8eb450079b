// A first run in the real window: intro, welcome, profile by keyboard and home, with the stored
// progress after each step, the invitation's two dialogs, and an accessibility audit of each.
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { invitationText } from '../../app/src/texts';
import {
  home,
  intro,
  links,
  pageTitles,
  profile,
  provinceSearch,
  welcome,
} from '../../app/src/texts';
import { appSession, servedData, progressKeys, pageTitle, type OpenedApp } from '../support/app';
import { audit, type AxeFinding } from '../support/axe';

const session = appSession();
let app: OpenedApp | undefined;

const button = (page: Page, name: string) => page.getByRole('button', { name, exact: true });

/** The stored document, once the saves sent so far have reached the file. */
async function storedAfterSaves(opened: OpenedApp, expected: Record<string, unknown>) {
  await expect.poll(() => opened.storedProgress()).toMatchObject(expected);
  const text = readFileSync(opened.progressFile, 'utf8');
  const document = JSON.parse(text);
  expect(Object.keys(document)).toEqual(progressKeys);
  expect(text).toBe(JSON.stringify(document));
  return document;
}

/** No serious or critical finding apart from contrast, which the fixed palette decides. */
async function expectAccessible(page: Page): Promise<AxeFinding[]> {
  const { blocking, contrast } = await audit(page);
  expect(blocking).toEqual([]);
  return contrast;
}

describe('a first run', () => {
  it('goes from the intro through the welcome and the profile to home, saving each step', async () => {
    app = await session.open();
    const { page } = app;
    const data = await servedData(page);
    const blank = {
      version: data.version,
      answers: new Array(data.bank.length).fill(0),
      flags: [],
      index: 0,
      seconds: 0,
    };

    // Intro: nothing to go back to, one way on.
    expect(await pageTitle(page)).toBe(pageTitles.intro);
    await expect.poll(() => page.getByRole('heading', { name: intro.heading }).count()).toBe(1);
    await expectAccessible(page);
    await button(page, intro.confirm).click();

    // Welcome.
    await expect.poll(() => page.getByText(welcome.title).count()).toBe(1);
    await storedAfterSaves(app, { introSeen: true, province: '', quota: '', ...blank });
    await expectAccessible(page);
    await button(page, welcome.later).click();

    // Profile: a province found and chosen by keyboard, then a quota.
    await expect.poll(() => pageTitle(page)).toBe(pageTitles.profile);
    await storedAfterSaves(app, { introSeen: true, province: '', quota: '' });
    await expectAccessible(page);
    const field = page.getByRole('combobox', { name: provinceSearch });
    const enter = button(page, profile.enter);
    await field.focus();
    await page.keyboard.type('خراسان');
    const expected = data.provinces.filter((name) => name.includes('خراسان'));
    expect(expected.length).toBeGreaterThan(1);
    await expect
      .poll(() => page.getByRole('listbox').getByRole('option').allTextContents())
      .toEqual(expected);
    expect(await enter.isDisabled()).toBe(true);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    expect(await field.inputValue()).toBe(expected[1]);
    await expect.poll(() => page.getByRole('listbox').count()).toBe(0);
    expect(await enter.isDisabled()).toBe(true);
    const quota = data.quotas[0];
    await button(page, quota).click();
    expect(await button(page, quota).getAttribute('aria-pressed')).toBe('true');
    expect(await enter.isEnabled()).toBe(true);
    // Profile edits are saved by the way on, not before.
    expect(app.storedProgress()).toMatchObject({ province: '', quota: '' });
    await expectAccessible(page);
    await enter.click();

    // Home.
    await expect.poll(() => page.getByText(home.profileLine(expected[1], quota)).count()).toBe(1);
    await storedAfterSaves(app, { introSeen: true, province: expected[1], quota, ...blank });
    expect(await page.getByRole('button', { name: home.takeExam }).count()).toBe(1);
    expect(await button(page, home.restart).count()).toBe(0);
    await expectAccessible(page);
  });
});

describe('the invitation', () => {
  const profileDone = { introSeen: true, province: 'تهران', quota: 'آزاد' };

  it('puts the six paragraphs on the clipboard and says so', async () => {
    app = await session.open({
      progress: profileDone,
      contextOptions: { permissions: ['clipboard-read', 'clipboard-write'] },
    });
    const { page } = app;
    await button(page, home.introduce).click();
    const dialog = page.getByRole('dialog', { name: links.copiedText });
    await dialog.waitFor();
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(invitationText);
    await expectAccessible(page);
    await button(page, links.understood).click();
    await dialog.waitFor({ state: 'detached' });
  });

  it('shows the text for copying by hand when the clipboard refuses, selectable', async () => {
    app = await session.open({ progress: profileDone });
    const { page } = app;
    await page.evaluate(() => {
      navigator.clipboard.writeText = () =>
        Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError'));
    });
    await button(page, home.introduce).click();
    const dialog = page.getByRole('dialog', { name: links.manualCopyTitle });
    await dialog.waitFor();
    expect(await page.getByRole('dialog', { name: links.copiedText }).count()).toBe(0);
    const text = dialog.locator('p');
    expect(await text.textContent()).toBe(invitationText);
    await text.selectText();
    expect(await page.evaluate(() => window.getSelection()?.toString())).toBe(invitationText);
    await expectAccessible(page);
    // A tap outside the dialog closes it.
    await page.mouse.click(10, 840);
    await dialog.waitFor({ state: 'detached' });
  });
});
