// Vite plugin: the licence notices of every library whose code ends up in the bundle, as one
// text asset beside the script.
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Plugin } from 'vite';

interface PackageInfo {
  name: string;
  version: string;
  license: string;
  text: string;
}

/** The folder of the package a module file belongs to, or undefined for the page's own code. */
export function packageFolder(moduleId: string): string | undefined {
  const marker = '/node_modules/';
  const id = moduleId.replace(/\\/g, '/').replace(/^\0/, '');
  const at = id.lastIndexOf(marker);
  if (at < 0) {
    return undefined;
  }
  const rest = id.slice(at + marker.length).split('/');
  const depth = rest[0]?.startsWith('@') ? 2 : 1;
  if (rest.length <= depth) {
    return undefined;
  }
  return id.slice(0, at + marker.length) + rest.slice(0, depth).join('/');
}

function readPackage(folder: string): PackageInfo {
  const manifest = JSON.parse(readFileSync(join(folder, 'package.json'), 'utf8')) as {
    name: string;
    version: string;
    license?: string;
  };
  const licenceFile = readdirSync(folder).find((f) => /^(licen[cs]e|copying)(\.|$)/i.test(f));
  return {
    name: manifest.name,
    version: manifest.version,
    license: manifest.license ?? 'see package',
    text: licenceFile
      ? readFileSync(join(folder, licenceFile), 'utf8').trim()
      : '(the package ships no licence file)',
  };
}

export function noticesText(packages: readonly PackageInfo[]): string {
  const rule = '-'.repeat(72);
  const sections = packages.map(
    (p) => `${p.name} ${p.version} (${p.license})\n${rule}\n${p.text}\n`,
  );
  return `Licence notices of the libraries in the page's scripts\n\n${sections.join('\n')}`;
}

export function notices(fileName: string): Plugin {
  return {
    name: 'zarvel-notices',
    apply: 'build',
    generateBundle(_options, bundle) {
      const folders = new Set<string>();
      for (const output of Object.values(bundle)) {
        if (output.type !== 'chunk') continue;
        for (const [id, module] of Object.entries(output.modules)) {
          const folder = packageFolder(id);
          if (folder && module.renderedLength > 0 && existsSync(join(folder, 'package.json'))) {
            folders.add(folder);
          }
        }
      }
      const packages = [...folders].map(readPackage);
      // One package may be reached through several folders (nested copies); list each version once.
      const unique = new Map(packages.map((p) => [`${p.name}@${p.version}`, p]));
      const sorted = [...unique.values()].sort((a, b) => a.name.localeCompare(b.name));
      this.emitFile({ type: 'asset', fileName, source: noticesText(sorted) });
    },
  };
}
