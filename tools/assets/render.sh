#!/bin/sh
# Renders the icon sizes into web/favicon.ico and the logo into web/assets/assets/logo.png.
# Run from anywhere: tools/assets/render.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pngs=
for size in 16 20 24 32 40 48 64 96 128 256; do
  # Small sizes get the variant drawn on the 16-pixel grid.
  if [ "$size" -le 24 ]; then source="$here/icon-small.svg"; else source="$here/icon.svg"; fi
  rsvg-convert -w "$size" -h "$size" "$source" -o "$work/$size.png"
  pngs="$pngs $work/$size.png"
done
cd "$root"
# shellcheck disable=SC2086
npx tsx tools/assets/make-ico.ts web/favicon.ico $pngs

# The logo's Persian name needs Vazirmatn; a private fontconfig makes Pango find it.
sed -e "s|@FONTS@|$root/node_modules/vazirmatn/fonts/ttf|" -e "s|@CACHE@|$work/fontcache|" \
  "$here/fonts.conf.in" >"$work/fonts.conf"
mkdir -p web/assets/assets
FONTCONFIG_FILE="$work/fonts.conf" rsvg-convert -w 3613 -h 1720 "$here/logo.svg" \
  -o web/assets/assets/logo.png
