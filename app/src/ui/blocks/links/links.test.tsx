// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { baleAddress, instagramAddress, siteAddress, telegramAddress } from '../../../addresses';
import { invitationText } from '../../../texts';
import { settle, testScreen, type TestScreenOptions } from '../../../state/testing/testScreen';
import { LookProvider } from '../../look/LookProvider';
import { ScreenProvider } from '../../screenContext';
import { inAct, renderScreen } from '../../testing/renderScreen';
import { closeLabel, links } from '../../../texts';
import { LinksCard } from './LinksCard';

afterEach(cleanup);

function drawCard(channels: boolean) {
  const t = testScreen();
  const { container } = render(
    <LookProvider>
      <ScreenProvider state={t.state}>
        <LinksCard channels={channels} />
      </ScreenProvider>
    </LookProvider>,
  );
  return { ...t, card: container.firstElementChild as HTMLElement };
}

/** The transform the style sheets give the element (jsdom computes no styles of its own). */
function transformOf(element: Element): string {
  const found: string[] = [];
  for (const sheet of document.styleSheets) {
    for (const rule of sheet.cssRules) {
      if (!(rule instanceof CSSStyleRule) || !rule.style.transform) continue;
      try {
        if (element.matches(rule.selectorText)) found.push(rule.style.transform);
      } catch {
        // Selectors of other engines (::-moz-focus-inner) are not this element's.
      }
    }
  }
  return found.join(' ');
}

describe('the links card', () => {
  it('differs between its two wordings in the second text only', () => {
    const channels = drawCard(true).card.outerHTML;
    cleanup();
    const instagram = drawCard(false).card.outerHTML;
    expect(channels).toContain(links.channelsText);
    expect(instagram).toContain(links.instagramText);
    expect(channels.replace(links.channelsText, links.instagramText)).toBe(instagram);
  });

  it.each([
    [links.instagram, instagramAddress, false],
    [links.bale, baleAddress, false],
    [links.telegram, telegramAddress, true],
    [links.site, siteAddress, false],
  ])('%s opens %s, its icon mirrored: %s', (label, address, iconMirrored) => {
    const { card, opened } = drawCard(true);
    const button = within(card).getByRole('button', { name: label });
    fireEvent.click(button);
    expect(opened).toEqual([address]);
    const icon = button.querySelector('svg')!;
    expect(transformOf(icon).includes('scaleX(-1)')).toBe(iconMirrored);
  });
});

describe('the invitation', () => {
  const inviteFrom = async (options: TestScreenOptions) => {
    const t = renderScreen({ progress: '{"introSeen":true}', ...options });
    fireEvent.click(screen.getByRole('button', { name: 'ارسال لینک نصب برای دوستان' }));
    await settle();
    return t;
  };
  const refuse: TestScreenOptions = {
    ports: { writeClipboard: () => Promise.reject(new DOMException('denied', 'NotAllowedError')) },
  };

  it('confirms the copy with the success dialog, which its button closes', async () => {
    const t = await inviteFrom({});
    expect(t.clipboard).toEqual([invitationText]);
    const dialog = screen.getByRole('dialog', { name: links.copiedText });
    expect(within(dialog).queryByRole('heading')).toBeNull();
    fireEvent.click(within(dialog).getByRole('button', { name: links.understood }));
    expect(t.state.dialogs).toEqual([]);
  });

  it('shows the same six paragraphs for copying by hand when the clipboard refuses', async () => {
    const t = await inviteFrom(refuse);
    const dialog = screen.getByRole('dialog', { name: links.manualCopyTitle });
    expect(screen.queryByRole('dialog', { name: links.copiedText })).toBeNull();
    const text = within(dialog).getByText(
      (_content, element) => element?.textContent === invitationText && element.tagName === 'P',
    );
    expect(text.textContent!.split('\n\n')).toHaveLength(6);
    expect(t.state.notice).toBeNull();
    fireEvent.click(within(dialog).getByRole('button', { name: closeLabel }));
    expect(t.state.dialogs).toEqual([]);
  });

  it.each([
    ['the success dialog', {}, links.copiedText],
    ['the manual-copy dialog', refuse, links.manualCopyTitle],
  ])('closes %s on a tap outside it', async (_case, options, name) => {
    const t = await inviteFrom(options);
    screen.getByRole('dialog', { name });
    // The dialog's container covers the window around the dialog itself.
    const outside = document.querySelector('.MuiDialog-container')!;
    inAct(() => {
      fireEvent.mouseDown(outside);
      fireEvent.click(outside);
    });
    expect(t.state.dialogs).toEqual([]);
  });
});
