// The launchers a page benchmark compares: the paths on its command line (copies of
// build/linux/zarvel-rotbeh from different builds), else the Linux build. Each sample is taken
// of every launcher in turn, so that all of them see the same machine load.
import { linuxLauncher } from '../e2e/support/launcher';

export const launcherPrograms: readonly string[] =
  process.argv.length > 2 ? process.argv.slice(2) : [linuxLauncher];

/** How a launcher is named in the figures: its path, when there is more than one. */
export const launcherLabel = (program: string) =>
  launcherPrograms.length > 1 ? `(${program})` : '';
