import { saveBannerHeightProperty } from '../hostProtocol';

/** The ResizeObserver of the window, or a test's stand-in. */
export type ResizeObserverType = new (changed: () => void) => { observe(target: Element): void };

/**
 * Shows the fixed save-failure line, which stays for the rest of the page's life. While it
 * shows, the root element carries the line's height, following it as it changes (a narrower
 * window wraps its text), so the page can leave that room free below its content.
 */
export function showSaveBanner(doc: Document, Observer: ResizeObserverType | undefined): void {
  const banner = doc.getElementById('error');
  if (!banner || !banner.hidden) return;
  banner.hidden = false;
  const follow = () => {
    const height = Math.ceil(banner.getBoundingClientRect().height);
    doc.documentElement.style.setProperty(saveBannerHeightProperty, `${height}px`);
  };
  follow();
  if (Observer) new Observer(follow).observe(banner);
}
