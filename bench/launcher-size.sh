#!/usr/bin/env bash
# Size of both program files and of the archive they carry.
set -euo pipefail
cd "$(dirname "$0")/.."
for f in build/linux/zarvel-rotbeh build/windows-x86/ZarvelRotbeh.exe build/archive.zip; do
  if [ -e "$f" ]; then
    printf '%-36s %9d bytes (%.2f MB)\n' "$f" "$(stat -c %s "$f")" \
      "$(echo "$(stat -c %s "$f") / 1048576" | bc -l)"
  else
    printf '%-36s not built\n' "$f"
  fi
done
