import ArrowBack from '@mui/icons-material/ArrowBack';
import HomeOutlined from '@mui/icons-material/HomeOutlined';
import Box from '@mui/material/Box';
import IconButton from '@mui/material/IconButton';
import { palette } from '../look/palette';
import { mirrored, textSx } from '../look/textStyle';
import { useScreen } from '../screenContext';
import { backLabel, homeLabel, pageTitles } from '../../texts';
import { hasBackButton, hasHomeButton } from './pageWidth';

/** The page's title, centred, with the back button at the start and home at the end. */
export function TopBar() {
  const state = useScreen();
  const { page } = state;
  return (
    <Box
      component="header"
      sx={{
        height: '56px',
        flexShrink: 0,
        bgcolor: palette.paper,
        display: 'grid',
        gridTemplateColumns: '56px 1fr 56px',
        alignItems: 'center',
      }}
    >
      <Box sx={{ display: 'flex', justifyContent: 'center' }}>
        {hasBackButton(page) && (
          <IconButton
            aria-label={backLabel}
            onClick={() => state.goBack()}
            sx={{ color: palette.ink }}
          >
            <ArrowBack sx={mirrored} />
          </IconButton>
        )}
      </Box>
      <Box component="h1" sx={[{ m: 0, textAlign: 'center' }, textSx(19, palette.ink)]}>
        {pageTitles[page]}
      </Box>
      <Box sx={{ display: 'flex', justifyContent: 'center' }}>
        {hasHomeButton(page) && (
          <IconButton
            aria-label={homeLabel}
            onClick={() => state.goTo('home')}
            sx={{ color: palette.ink }}
          >
            <HomeOutlined />
          </IconButton>
        )}
      </Box>
    </Box>
  );
}
