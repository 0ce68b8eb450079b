import type { EmotionCache } from '@emotion/cache';
import { CacheProvider } from '@emotion/react';
import CssBaseline from '@mui/material/CssBaseline';
import GlobalStyles from '@mui/material/GlobalStyles';
import { ThemeProvider } from '@mui/material/styles';
import useMediaQuery from '@mui/material/useMediaQuery';
import { useMemo, useState, type ReactNode } from 'react';
import { forcedColorStyles } from './forcedColors';
import { motionlessStyles, reducedMotionQuery, withoutMotion } from './motion';
import { createRtlCache } from './rtlCache';
import { theme } from './theme';

// Rules for the whole page that only the system's settings bring into force.
const pageWideStyles = [motionlessStyles, forcedColorStyles];

/**
 * The page's theme, font and right-to-left styles around its content; without motion where the
 * system asks for that. The style cache is the page's own unless one is given.
 */
export function LookProvider({
  children,
  styleCache,
}: {
  children: ReactNode;
  styleCache?: EmotionCache;
}) {
  const [cache] = useState(() => styleCache ?? createRtlCache());
  const reduceMotion = useMediaQuery(reducedMotionQuery, { noSsr: true });
  const shown = useMemo(() => (reduceMotion ? withoutMotion(theme) : theme), [reduceMotion]);
  return (
    <CacheProvider value={cache}>
      <ThemeProvider theme={shown}>
        <CssBaseline />
        <GlobalStyles styles={pageWideStyles} />
        {children}
      </ThemeProvider>
    </CacheProvider>
  );
}
