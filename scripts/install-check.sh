#!/usr/bin/env bash
# Installs the built game into a folder of its own and runs the installed copy from there:
# it must find its assets in the installed data folder and bring its menu entry, icons, metadata and
# manual page.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install build --prefix "$prefix" >/dev/null
for file in bin/knot-rumble share/applications/knot-rumble.desktop share/icons/hicolor/{64x64,128x128,256x256,512x512}/apps/knot-rumble.png \
            share/metainfo/org.knotrumble.knot_rumble.metainfo.xml share/man/man6/knot-rumble.6.gz \
            share/knot-rumble/assets/icon.png; do
  [ -f "$prefix/$file" ] || { echo "install: $file is missing" >&2; exit 1; }
done
"$prefix/bin/knot-rumble" --version
(cd "$prefix" && SDL_VIDEODRIVER=dummy bin/knot-rumble --headless --scene OnePlayer --frames 30 \
  --screenshot shot.png --profile profile.sqlite3 2>log.txt)
if grep -q "missing picture" "$prefix/log.txt"; then
  cat "$prefix/log.txt" >&2
  echo "install: the installed game does not find its pictures" >&2
  exit 1
fi
echo "install: the installed game runs with its assets"
