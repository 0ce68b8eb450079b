import { useRef } from 'react';
import { useScreenState, useScreenValue } from '../screenContext';
import { DemoBanner } from './DemoBanner';
import { DialogHost } from './DialogHost';
import { NoticeBar } from './NoticeBar';
import { PageArea } from './PageArea';
import { PageContent, pageFooter } from './PageContent';
import { pageWidth } from './pageWidth';
import { footedClass, screenClass } from './screenStyles';
import { SheetHost } from './SheetHost';
import { SupersededHost } from './SupersededHost';
import { TopBar } from './TopBar';
import { useBackGuard } from './useBackGuard';
import { useFocusInSight } from './useFocusInSight';
import { useLifecycle } from './useLifecycle';

/** The single screen: top bar, banner, the page area and the page's pinned footer, if any. */
export function MainScreen() {
  const state = useScreenState();
  const page = useScreenValue((s) => s.page);
  useBackGuard(state);
  useLifecycle(state);
  const screen = useRef<HTMLDivElement>(null);
  useFocusInSight(screen);
  const width = pageWidth(page);
  const Footer = pageFooter(page);
  return (
    <div ref={screen} className={Footer ? `${screenClass} ${footedClass}` : screenClass}>
      <TopBar />
      <DemoBanner />
      <PageArea width={width}>
        {/* Keyed by page, so a page switch starts every field and tile of the page afresh. */}
        <PageContent key={page} page={page} />
      </PageArea>
      {Footer && (
        <div style={{ paddingInline: 12, flexShrink: 0 }}>
          <div style={{ maxWidth: width - 24, marginInline: 'auto' }}>
            <Footer />
          </div>
        </div>
      )}
      <NoticeBar />
      <DialogHost />
      <SheetHost />
      <SupersededHost />
    </div>
  );
}
