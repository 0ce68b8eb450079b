// Starts the real Linux launcher in a scratch environment: its own HOME, LOCALAPPDATA and
// desktop folder, and a fake browser first on PATH that records its arguments and stays alive.
import { spawn, type ChildProcess } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import {
  mkdtempSync,
  mkdirSync,
  readFileSync,
  writeFileSync,
  existsSync,
  chmodSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

export const repoRoot = resolve(new URL('../..', import.meta.url).pathname);
export const linuxLauncher =
  process.env.ZARVEL_LAUNCHER ?? join(repoRoot, 'build/linux/zarvel-rotbeh');

/**
 * The page a browser started on `window` (the value of its --app= argument) comes to: the
 * address itself, or where the launcher's forward page in the progress folder sends it.
 */
export function pageAddressOf(window: string): string {
  if (!window.startsWith('file:')) return window;
  const page = readFileSync(fileURLToPath(window), 'utf8');
  const forward = /location\.replace\("([^"]+)"\)/.exec(page);
  if (!forward) throw new Error(`no forward in ${window}: ${page}`);
  return forward[1]!;
}

export interface SpawnedLauncher {
  process: ChildProcess;
  /** The scratch folder holding home/, local/ (LOCALAPPDATA) and desktop/. */
  root: string;
  localAppData: string;
  desktop: string;
  /** The file the fake browser writes its arguments to, one a line, when it starts. */
  argsFile: string;
  /** Resolves with the exit status (or signal name) when the launcher ends. */
  exited: Promise<number | string>;
  stdout: () => string;
  stderr: () => string;
  stop: () => Promise<void>;
}

export interface RunningLauncher extends SpawnedLauncher {
  /** The start address: origin + prefix, ending in "/". */
  address: string;
  origin: string;
  prefix: string;
  /** What the browser was started on: its --app= argument's value. */
  window: string;
  /** Arguments the fake browser was started with. */
  browserArgs: string[];
}

export interface LauncherOptions {
  /** The program to start; by default the Linux build (or ZARVEL_LAUNCHER). */
  program?: string;
  env?: Record<string, string | undefined>;
  /** Files to place in the scratch folder before start, by path relative to it. */
  files?: Record<string, string>;
  /**
   * The scratch folder of an earlier start, to start again beside it (same HOME and
   * LOCALAPPDATA). Each start has a fake browser of its own, recording its own arguments.
   */
  root?: string;
  /** The program name the fake browser takes on PATH; by default the first candidate. */
  browserName?: string;
  /** Shell lines the fake browser runs once it has recorded its arguments; by default it lingers. */
  browserBody?: string;
  /** PATH holds the fake browser's folder alone, so that no browser of the system starts. */
  onlyFakeBrowser?: boolean;
  /**
   * The limit of open files the launcher starts under, soft or `soft:hard`; by default the one
   * this process has, which Node raises to the hard limit (a desktop session gives 1024).
   */
  openFiles?: string;
}

function waitFor<T>(probe: () => T | undefined, ms: number, what: string): Promise<T> {
  const end = Date.now() + ms;
  return new Promise((ok, fail) => {
    const tick = () => {
      const v = probe();
      if (v !== undefined) return ok(v);
      if (Date.now() > end) return fail(new Error(`timed out waiting for ${what}`));
      setTimeout(tick, 20);
    };
    tick();
  });
}

/** Starts the launcher without waiting for anything. */
export function spawnLauncher(options: LauncherOptions = {}): SpawnedLauncher {
  const root = options.root ?? mkdtempSync(join(tmpdir(), 'zarvel-e2e-'));
  // The first start's browser records in bin/ and browser-args, a later one in bin-2/ and so on.
  let start = 1;
  while (existsSync(join(root, start === 1 ? 'bin' : `bin-${start}`))) start++;
  const suffix = start === 1 ? '' : `-${start}`;
  const bin = join(root, `bin${suffix}`);
  const home = join(root, 'home');
  const localAppData = join(root, 'local');
  const desktop = join(root, 'desktop');
  for (const d of [bin, home, localAppData, desktop]) mkdirSync(d, { recursive: true });
  const argsFile = join(root, `browser-args${suffix}`);
  // The fake browser writes one argument per line, then lingers like a real window would, its
  // command line left as it was started. It finds its tools whatever PATH the launcher has.
  const fake =
    `#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' "$@" > "${argsFile}.tmp" && mv "${argsFile}.tmp" "${argsFile}"\n` +
    `${options.browserBody ?? 'sleep 600'}\n`;
  const browser = join(bin, options.browserName ?? 'microsoft-edge');
  writeFileSync(browser, fake);
  chmodSync(browser, 0o755);
  for (const [path, text] of Object.entries(options.files ?? {})) {
    mkdirSync(join(root, path, '..'), { recursive: true });
    writeFileSync(join(root, path), text);
  }

  const env: Record<string, string> = {
    // Alone on PATH, the fake browser is the only program the launcher can start.
    PATH: options.onlyFakeBrowser ? bin : `${bin}:/usr/bin:/bin`,
    HOME: home,
    LOCALAPPDATA: localAppData,
    XDG_DESKTOP_DIR: desktop,
  };
  for (const [k, v] of Object.entries(options.env ?? {})) {
    if (v === undefined) delete env[k];
    else env[k] = v;
  }
  const program = options.program ?? linuxLauncher;
  // prlimit sets the limit and runs the program in its own place: the child is the launcher.
  const limit = options.openFiles?.includes(':') ? options.openFiles : `${options.openFiles}:`;
  const [file, argv] = options.openFiles
    ? ['/usr/bin/prlimit', [`--nofile=${limit}`, '--', program]]
    : [program, []];
  const child = spawn(file, argv, {
    env,
    cwd: root,
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let out = '';
  let err = '';
  child.stdout!.on('data', (d) => (out += d));
  child.stderr!.on('data', (d) => (err += d));
  const exited = new Promise<number | string>((ok) =>
    child.on('exit', (code, signal) => ok(code ?? signal ?? -1)),
  );

  return {
    process: child,
    root,
    localAppData,
    desktop,
    argsFile,
    exited,
    stdout: () => out,
    stderr: () => err,
    stop: async () => {
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGKILL');
      await exited;
    },
  };
}

/** Starts the launcher and waits for its browser's start. */
export async function startLauncher(options: LauncherOptions = {}): Promise<RunningLauncher> {
  const spawned = spawnLauncher(options);
  const args = await waitFor(
    () =>
      existsSync(spawned.argsFile)
        ? readFileSync(spawned.argsFile, 'utf8').trimEnd().split('\n')
        : undefined,
    10_000,
    'the fake browser to start',
  );
  // An app window's --app= argument, or the one argument of the system's handler.
  const app = args.find((a) => a.startsWith('--app='))?.slice('--app='.length) ?? args[0];
  if (!app || !/^(file|http):/.test(app)) throw new Error(`browser started on no page: ${args}`);
  const window = app;
  const address = pageAddressOf(window);
  const url = new URL(address);
  return {
    ...spawned,
    address,
    origin: url.origin,
    prefix: url.pathname,
    window,
    browserArgs: args,
  };
}
