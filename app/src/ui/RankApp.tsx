import type { EmotionCache } from '@emotion/cache';
import { useEffect, useLayoutEffect, useState } from 'react';
import type { ExamData } from '../model';
import { MainScreenState, type ScreenPorts } from '../state';
import { MainScreen } from './frame/MainScreen';
import { ScreenStyles } from './frame/screenStyles';
import { BlockStyles } from './look/blockStyles';
import { LookProvider } from './look/LookProvider';
import { ScreenProvider } from './screenContext';
import { appTitle } from '../texts';
import { windowPorts } from './windowPorts';

/**
 * The page's root: title, locale and direction, theme and font around the one screen, whose
 * state is made once from the exam data and the saved progress. Tests replace the ports; the
 * build's record of the first screen's styles gives a style cache of its own.
 */
export function RankApp({
  data,
  ports,
  styleCache,
}: {
  data: ExamData;
  ports?: Partial<ScreenPorts>;
  styleCache?: EmotionCache;
}) {
  const [state] = useState(() => new MainScreenState(data, { ...windowPorts(), ...ports }));
  useLayoutEffect(() => {
    const html = document.documentElement;
    html.lang = 'fa';
    html.dir = 'rtl';
    document.title = appTitle;
  }, []);
  useEffect(() => () => state.dispose(), [state]);
  return (
    <LookProvider styleCache={styleCache}>
      <BlockStyles />
      <ScreenStyles />
      <ScreenProvider state={state}>
        <MainScreen />
      </ScreenProvider>
    </LookProvider>
  );
}
