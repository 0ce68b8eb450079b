import ArrowBack from '@mui/icons-material/ArrowBack';
import HomeOutlined from '@mui/icons-material/HomeOutlined';
import IconButton from '@mui/material/IconButton';
import { Text } from '../blocks/Text';
import { palette } from '../look/palette';
import { mirrored } from '../look/textStyle';
import { useScreenState, useScreenValue } from '../screenContext';
import { backLabel, homeLabel, pageTitles } from '../../texts';
import { hasBackButton, hasHomeButton } from './pageWidth';

const buttonCell = { display: 'flex', justifyContent: 'center' } as const;
const buttonSx = { color: palette.ink } as const;

/** The page's title, centred, with the back button at the start and home at the end. */
export function TopBar() {
  const state = useScreenState();
  const page = useScreenValue((s) => s.page);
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
          <IconButton aria-label={backLabel} onClick={() => state.goBack()} sx={buttonSx}>
            <ArrowBack sx={mirrored} />
          </IconButton>
        )}
      </div>
      <Text size={19} component="h1" align="center">
        {pageTitles[page]}
      </Text>
      <div style={buttonCell}>
        {hasHomeButton(page) && (
          <IconButton aria-label={homeLabel} onClick={() => state.goTo('home')} sx={buttonSx}>
            <HomeOutlined />
          </IconButton>
        )}
      </div>
    </header>
  );
}
