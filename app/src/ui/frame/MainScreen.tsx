import { palette } from '../look/palette';
import { useScreenState, useScreenValue } from '../screenContext';
import { DemoBanner } from './DemoBanner';
import { DialogHost } from './DialogHost';
import { NoticeBar } from './NoticeBar';
import { PageArea } from './PageArea';
import { PageContent, pageFooter } from './PageContent';
import { pageWidth } from './pageWidth';
import { SheetHost } from './SheetHost';
import { SupersededHost } from './SupersededHost';
import { TopBar } from './TopBar';
import { useBackGuard } from './useBackGuard';
import { useLifecycle } from './useLifecycle';

/** The single screen: top bar, banner, the page area and the page's pinned footer, if any. */
export function MainScreen() {
  const state = useScreenState();
  const page = useScreenValue((s) => s.page);
  useBackGuard(state);
  useLifecycle(state);
  const width = pageWidth(page);
  const Footer = pageFooter(page);
  return (
    <div
      style={{
        height: '100dvh',
        display: 'flex',
        flexDirection: 'column',
        backgroundColor: palette.paper,
        paddingTop: 'env(safe-area-inset-top)',
        paddingBottom: 'env(safe-area-inset-bottom)',
      }}
    >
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
