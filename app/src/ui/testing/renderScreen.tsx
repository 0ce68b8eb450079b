// Draws the whole screen over a test state (see state/testScreen.ts) for component tests.
import { act, render, type RenderResult } from '@testing-library/react';
import { testScreen, type TestScreen, type TestScreenOptions } from '../../state/testScreen';
import { loadLaterParts } from '../boot/laterParts';
import { MainScreen } from '../frame/MainScreen';
import { LookProvider } from '../look/LookProvider';
import { ScreenProvider } from '../screenContext';

// The screen's later parts are in before any test draws, as they are by the candidate's first tap.
await loadLaterParts();

export interface RenderedScreen extends TestScreen {
  view: TestScreen['view'];
  rendered: RenderResult;
}

/** The screen drawn from a fresh test state; `act` wraps the state's operations for you. */
export function renderScreen(options: TestScreenOptions = {}): RenderedScreen {
  const t = testScreen(options);
  const rendered = render(
    <LookProvider>
      <ScreenProvider state={t.state}>
        <MainScreen />
      </ScreenProvider>
    </LookProvider>,
  );
  return { ...t, rendered };
}

/** Runs a state operation inside act, so the drawn screen follows it. */
export function inAct<T>(operation: () => T): T {
  let result!: T;
  act(() => {
    result = operation();
  });
  return result;
}
