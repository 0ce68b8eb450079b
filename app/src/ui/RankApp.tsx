import { CacheProvider } from '@emotion/react';
import CssBaseline from '@mui/material/CssBaseline';
import { ThemeProvider } from '@mui/material/styles';
import { useLayoutEffect, useState } from 'react';
import type { ExamData } from '../model';
import { createRtlCache } from './look/rtlCache';
import { theme } from './look/theme';
import { PlaceholderScreen } from './PlaceholderScreen';
import { appTitle } from './texts';

/** The page's root: title, locale and direction, theme and font around the screen. */
export function RankApp({ data }: { data: ExamData }) {
  const [cache] = useState(createRtlCache);
  useLayoutEffect(() => {
    const html = document.documentElement;
    html.lang = 'fa';
    html.dir = 'rtl';
    document.title = appTitle;
  }, []);
  return (
    <CacheProvider value={cache}>
      <ThemeProvider theme={theme}>
        <CssBaseline />
        <PlaceholderScreen data={data} />
      </ThemeProvider>
    </CacheProvider>
  );
}
