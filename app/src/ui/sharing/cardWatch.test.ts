// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { cardWatch } from './cardWatch';

/** A page with a card of a title and a figure in it. */
function page() {
  document.body.innerHTML =
    '<main class="page"><section data-card-key="k"><h2>title</h2><p>12</p></section></main>';
  const card = document.querySelector('section')!;
  return { main: document.querySelector('main')!, card, figure: card.querySelector('p')! };
}

const box = (width = 488, top = 10) => new DOMRect(20, top, width, 600);

/** Settings of the reader that the test can change. */
function readerSettings() {
  const listeners: (() => void)[] = [];
  vi.stubGlobal('matchMedia', () => ({
    addEventListener: (_: string, listener: () => void) => listeners.push(listener),
  }));
  return { change: () => listeners.forEach((listener) => listener()) };
}

afterEach(() => vi.unstubAllGlobals());

describe('cardWatch', () => {
  it('takes a card it has not seen as changed, and one seen since as unchanged', () => {
    const { card } = page();
    const watch = cardWatch();
    expect(watch.unchanged(card, box())).toBe(false);
    watch.seen(card, box());
    expect(watch.unchanged(card, box())).toBe(true);
  });

  it.each([
    ['a figure of the card changes', ({ figure }: Page) => (figure.textContent = '13')],
    [
      'a text of the card is edited',
      ({ figure }: Page) => (figure.firstChild as Text).appendData('4'),
    ],
    ['an element comes into the card', ({ card }: Page) => card.append('more')],
    [
      'an attribute in the card changes',
      ({ figure }: Page) => figure.setAttribute('style', 'color: red'),
    ],
    ['a class of an ancestor changes', ({ main }: Page) => main.classList.add('dark')],
    ['an ancestor turns to the other direction', () => document.body.setAttribute('dir', 'ltr')],
  ])('takes the card as changed where %s, in the same task', async (_, change) => {
    const drawn = page();
    const watch = cardWatch();
    watch.seen(drawn.card, box());
    change(drawn);
    expect(watch.unchanged(drawn.card, box())).toBe(false);
    // Seen again, it is unchanged until the next change, also once the records are delivered.
    watch.seen(drawn.card, box());
    await Promise.resolve();
    expect(watch.unchanged(drawn.card, box())).toBe(true);
  });

  it('takes another element, a new size or a new place as a changed card', () => {
    const { card } = page();
    const watch = cardWatch();
    watch.seen(card, box());
    const other = card.cloneNode(true) as Element;
    expect(watch.unchanged(other, box())).toBe(false);
    expect(watch.unchanged(card, box(500))).toBe(false);
    expect(watch.unchanged(card, box(488, 40))).toBe(false);
    expect(watch.unchanged(card, box())).toBe(true);
  });

  it('takes the card as changed once a change of the reader’s settings is told', () => {
    const settings = readerSettings();
    const { card } = page();
    const watch = cardWatch();
    watch.seen(card, box());
    settings.change();
    expect(watch.unchanged(card, box())).toBe(false);
  });

  it('leaves unnoted a change elsewhere on the page', () => {
    const { card } = page();
    const watch = cardWatch();
    watch.seen(card, box());
    document.body.append('a notice');
    document.querySelector('main')!.setAttribute('aria-hidden', 'true');
    expect(watch.unchanged(card, box())).toBe(true);
  });
});

type Page = ReturnType<typeof page>;
