import ArrowBack from '@mui/icons-material/ArrowBack';
import HomeOutlined from '@mui/icons-material/HomeOutlined';
import IconButton from '@mui/material/IconButton';
import { palette } from '../look/palette';
import { mirrored } from '../look/textStyle';
import { fontFamily, fontWeight, lineHeight } from '../look/typography';
import { useScreen } from '../screenContext';
import { backLabel, homeLabel, pageTitles } from '../../texts';
import { hasBackButton, hasHomeButton } from './pageWidth';

const buttonCell = { display: 'flex', justifyContent: 'center' } as const;
const title = {
  margin: 0,
  textAlign: 'center',
  fontFamily,
  fontSize: 19,
  color: palette.ink,
  fontWeight: fontWeight.normal,
  lineHeight,
} as const;

/** The page's title, centred, with the back button at the start and home at the end. */
export function TopBar() {
  const state = useScreen();
  const { page } = state;
  return (
    <header
      style={{
        height: 56,
        flexShrink: 0,
        backgroundColor: palette.paper,
        display: 'grid',
        gridTemplateColumns: '56px 1fr 56px',
        alignItems: 'center',
      }}
    >
      <div style={buttonCell}>
        {hasBackButton(page) && (
          <IconButton
            aria-label={backLabel}
            onClick={() => state.goBack()}
            sx={{ color: palette.ink }}
          >
            <ArrowBack sx={mirrored} />
          </IconButton>
        )}
      </div>
      <h1 style={title}>{pageTitles[page]}</h1>
      <div style={buttonCell}>
        {hasHomeButton(page) && (
          <IconButton
            aria-label={homeLabel}
            onClick={() => state.goTo('home')}
            sx={{ color: palette.ink }}
          >
            <HomeOutlined />
          </IconButton>
        )}
      </div>
    </header>
  );
}
