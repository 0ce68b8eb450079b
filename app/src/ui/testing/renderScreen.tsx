// Draws the whole screen over a test state (see state/testing/testScreen.ts) for component tests.
import { act, cleanup, render, type RenderResult } from '@testing-library/react';
import { onTestFinished } from 'vitest';
import {
  testScreen,
  type TestScreen,
  type TestScreenOptions,
} from '../../state/testing/testScreen';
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
  onTestFinished(historyLanded);
  const rendered = render(
    <LookProvider>
      <ScreenProvider state={t.state}>
        <MainScreen />
      </ScreenProvider>
    </LookProvider>,
  );
  return { ...t, rendered };
}

/**
 * The tests of a file share one window and its history. The back guard takes its entry away by a
 * traversal that jsdom lands two timer turns later; one still on its way when a test ends must
 * land before the next test draws its screen, or that screen takes it for a back request.
 */
async function historyLanded() {
  cleanup();
  for (let turn = 0; turn < 2; turn++) await new Promise((next) => setTimeout(next, 0));
}

/** Runs a state operation inside act, so the drawn screen follows it. */
export function inAct<T>(operation: () => T): T {
  let result!: T;
  act(() => {
    result = operation();
  });
  return result;
}
