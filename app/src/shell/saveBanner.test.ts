// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import { saveBannerHeightProperty } from '../hostProtocol';
import { showSaveBanner, type ResizeObserverType } from './saveBanner';

/** A ResizeObserver whose changes the test makes; the banner's height is the test's too. */
function resizing() {
  const observers: { changed: () => void; targets: Element[] }[] = [];
  const Observer: ResizeObserverType = class {
    private readonly entry: { changed: () => void; targets: Element[] };
    constructor(changed: () => void) {
      this.entry = { changed, targets: [] };
      observers.push(this.entry);
    }
    observe(target: Element) {
      this.entry.targets.push(target);
    }
  };
  return { Observer, observers };
}

let height = 50;
const property = () => document.documentElement.style.getPropertyValue(saveBannerHeightProperty);

beforeEach(() => {
  document.documentElement.removeAttribute('style');
  document.body.innerHTML = '<div id="error" hidden>ذخیرهٔ پیشرفت ممکن نشد</div>';
  height = 50;
  document.getElementById('error')!.getBoundingClientRect = () =>
    ({ height, width: 800 }) as DOMRect;
});

describe('the save-failure line', () => {
  it('leaves the root element without its height until it shows', () => {
    expect(property()).toBe('');
    expect(document.getElementById('error')!.hidden).toBe(true);
  });

  it('shows for good and gives the root element its height, following it', () => {
    const { Observer, observers } = resizing();
    showSaveBanner(document, Observer);
    const banner = document.getElementById('error')!;
    expect([banner.hidden, property()]).toEqual([false, '50px']);
    expect(observers.map((o) => o.targets)).toEqual([[banner]]);

    height = 99.2;
    observers[0]!.changed();
    expect(property()).toBe('100px');

    // Shown again: nothing changes, and no second observer follows it.
    showSaveBanner(document, Observer);
    expect([banner.hidden, property(), observers.length]).toEqual([false, '100px', 1]);
  });

  it('still gives its height where the browser has no ResizeObserver', () => {
    showSaveBanner(document, undefined);
    expect(property()).toBe('50px');
  });
});
