// The built page's first screens find their style rules written by the build: drawing a first
// start or a returning start inserts no rule through the style runtime.
import { describe, expect, it } from 'vitest';
import { pageTitles } from '../../app/src/texts';
import { appSession } from '../support/app';

const session = appSession();

describe('the first screen of the built page', () => {
  it.each([
    ['a first start', undefined, pageTitles.intro],
    ['a returning start', { introSeen: true, province: 'تهران', quota: 'آزاد' }, pageTitles.home],
  ])('of %s inserts no style rule at run time', async (_case, progress, title) => {
    const { page } = await session.open({ progress });
    expect(await page.locator('header h1').textContent()).toBe(title);
    const styles = await page.evaluate(() =>
      [...document.querySelectorAll('style[data-emotion]')].map((style) => ({
        tag: style.getAttribute('data-emotion')!.split(' ')[0],
        names: style.getAttribute('data-emotion')!.split(' ').length - 1,
      })),
    );
    // The runtime's own style elements carry the key alone; the build's name what they hold.
    expect(styles.filter((style) => style.tag === 'muirtl' && style.names === 0)).toEqual([]);
    expect(styles.some((style) => style.tag === 'muirtl' && style.names > 0)).toBe(true);
  });
});
