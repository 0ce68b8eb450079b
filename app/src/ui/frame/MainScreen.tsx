import Box from '@mui/material/Box';
import { palette } from '../look/palette';
import { useScreen } from '../screenContext';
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
  const state = useScreen();
  useBackGuard(state);
  useLifecycle(state);
  const width = pageWidth(state.page);
  const Footer = pageFooter(state.page);
  return (
    <Box
      sx={{
        height: '100dvh',
        display: 'flex',
        flexDirection: 'column',
        bgcolor: palette.paper,
        pt: 'env(safe-area-inset-top)',
        pb: 'env(safe-area-inset-bottom)',
      }}
    >
      <TopBar />
      <DemoBanner />
      <PageArea width={width}>
        {/* Keyed by page, so a page switch starts every field and tile of the page afresh. */}
        <PageContent key={state.page} page={state.page} />
      </PageArea>
      {Footer && (
        <Box sx={{ px: '12px', flexShrink: 0 }}>
          <Box sx={{ maxWidth: `${width - 24}px`, mx: 'auto' }}>
            <Footer />
          </Box>
        </Box>
      )}
      <NoticeBar />
      <DialogHost />
      <SheetHost />
      <SupersededHost />
    </Box>
  );
}
