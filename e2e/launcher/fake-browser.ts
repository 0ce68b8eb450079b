// The fake browser started by a launcher lingers after it; these find it by its scratch HOME.
import { readdirSync, readFileSync } from 'node:fs';

export function fakeBrowserPids(root: string): number[] {
  const home = `HOME=${root}/home`;
  const pids: number[] = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const environ = readFileSync(`/proc/${entry}/environ`, 'latin1').split('\0');
      const command = readFileSync(`/proc/${entry}/cmdline`, 'latin1').split('\0');
      if (environ.includes(home) && command[0] === 'sleep') pids.push(Number(entry));
    } catch {
      // gone meanwhile, or not ours to read
    }
  }
  return pids;
}

export function stopFakeBrowsers(root: string): void {
  for (const pid of fakeBrowserPids(root)) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      // already gone
    }
  }
}
