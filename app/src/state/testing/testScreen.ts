// A screen state over the small exam fixture, with every port replaced by a recorder.
import { examData } from '../../model/testing/testFixtures';
import type { ExamData } from '../../model';
import { MainScreenState } from '../mainScreenState';
import type { ScreenPorts } from '../screenPorts';

export interface TestScreen {
  state: MainScreenState;
  data: ExamData;
  /** Every text handed to saveProgress, in order. */
  saves: string[];
  /** Addresses handed to openLink. */
  opened: string[];
  /** Payloads handed to downloadCard. */
  downloads: string[];
  /** Texts written to the clipboard. */
  clipboard: string[];
  /** Runs the exam clock's tick n times. */
  tick(n?: number): void;
  /** Counts scrollToTop and blurFocus calls of the attached view. */
  view: { scrolls: number; blurs: number };
  /** Answers the open dialog (the last one shown). */
  answer(yes: boolean): void;
  /** Tells the state, as the shell would, that another window saves now. */
  supersede(): void;
  /** How often the state asked the shell to make it the saving page again. */
  claims: { count: number };
  ports: ScreenPorts;
}

export interface TestScreenOptions {
  progress?: string | (() => string);
  data?: Partial<ExamData>;
  ports?: Partial<ScreenPorts>;
  /** The shell's answer to continueHere; by default the progress text given above. */
  continueHere?: () => Promise<string>;
}

export function testScreen(options: TestScreenOptions = {}): TestScreen {
  const saves: string[] = [];
  const opened: string[] = [];
  const downloads: string[] = [];
  const clipboard: string[] = [];
  const ticks: (() => void)[] = [];
  const supersededListeners: (() => void)[] = [];
  const claims = { count: 0 };
  const progress = options.progress ?? '{}';
  const readProgress = typeof progress === 'function' ? progress : () => progress;
  const ports: ScreenPorts = {
    host: {
      readProgress,
      saveProgress: (text) => void saves.push(text),
      openLink: (address) => void opened.push(address),
      downloadCard: (png) => void downloads.push(png),
      onSuperseded: (listener) => void supersededListeners.push(listener),
      continueHere: () => {
        claims.count++;
        return options.continueHere ? options.continueHere() : Promise.resolve(readProgress());
      },
    },
    writeClipboard: async (text) => void clipboard.push(text),
    every: (_ms, tick) => {
      ticks.push(tick);
      return () => ticks.splice(ticks.indexOf(tick), 1);
    },
    captureCard: async () => 'iVBORw0KGgo=',
    prepareCard: () => undefined,
    ...options.ports,
  };
  const data = examData(options.data);
  const state = new MainScreenState(data, ports);
  const view = { scrolls: 0, blurs: 0 };
  state.attachView({ scrollToTop: () => view.scrolls++, blurFocus: () => view.blurs++ });
  return {
    state,
    data,
    saves,
    opened,
    downloads,
    clipboard,
    view,
    ports,
    claims,
    supersede: () => {
      for (const listener of supersededListeners) listener();
    },
    tick: (n = 1) => {
      for (let i = 0; i < n; i++) for (const t of [...ticks]) t();
    },
    answer: (yes) => {
      const top = state.dialogs.at(-1);
      if (!top) throw new Error('no dialog open');
      state.closeDialog(top.id, yes);
    },
  };
}

/** Lets pending promise callbacks run, so an awaited dialog answer takes effect. */
export const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
