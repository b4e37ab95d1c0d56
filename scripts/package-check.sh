#!/usr/bin/env bash
# Checks the package scripts/package.sh built, as a player meets it (needs root: it installs and
# purges the package on this machine): lintian finds no errors; the software-centre metadata and
# the menu entry validate; every dependency is a package of Debian's archive; `apt-get install
# ./knot-rumble_*.deb` installs it; the game starts from / and, headless from another folder, draws
# the same picture with its art as the build did; `apt-get purge` leaves none of its files but
# keeps the player's data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
scripts/install-deps.sh lintian appstream desktop-file-utils
tree=build-package
debs=("$tree"/knot-rumble_*.deb)
deb=$(realpath "${debs[0]}")
fail() { echo "package: $*" >&2; exit 1; }
version=$(dpkg-deb -f "$deb" Version)

lintian --fail-on error --display-info "$deb"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
appstreamcli validate --no-net --explain "$work"/root/usr/share/metainfo/*.metainfo.xml
desktop-file-validate "$work/root/usr/share/applications/knot-rumble.desktop"

# Every dependency (of each "a | b", one) is a package, or a virtual package's provider, with a
# candidate in an archive index, and this machine's indices are Debian's alone.
origins=$(apt-cache policy | sed -n 's/^ *release .*[ ,]o=\([^,]*\).*/\1/p' | sort -u)
[ "$origins" = "Debian" ] || fail "the package indices are not Debian's alone: $origins"
in_archive() { grep -q ' Packages$' <<<"$(apt-cache policy "$1")"; }
providers() { apt-cache showpkg "$1" | sed -n '/^Reverse Provides:/,$p' | awk 'NR > 1 {print $1}'; }
IFS=',' read -ra depends <<<"$(dpkg-deb -f "$deb" Depends)"
for entry in "${depends[@]}"; do
  found=
  IFS='|' read -ra choices <<<"$entry"
  for choice in "${choices[@]}"; do
    name=$(awk '{print $1}' <<<"$choice")
    for candidate in "$name" $(providers "$name"); do
      in_archive "$candidate" && { found=$candidate; break 2; }
    done
  done
  [ -n "$found" ] || fail "no package of Debian's archive provides the dependency$entry"
  echo "package: depends on $(xargs <<<"$entry"): $found is in Debian's archive"
done

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb"
files=$(dpkg-query -L knot-rumble)

# A player's shell: Debian's default PATH, which has /usr/games, and a home of its own.
player=(env -i "PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games" "HOME=$work/home" SDL_VIDEODRIVER=dummy)
mkdir -p "$work/home" "$work/elsewhere"
printed=$(cd / && "${player[@]}" knot-rumble --version)
[ "$printed" = "knot-rumble $version" ] || fail "knot-rumble --version printed '$printed', not the version $version"
(cd "$work/elsewhere" && "${player[@]}" knot-rumble --headless --scene OnePlayer --seed 7 --ads none \
  --script "$repo/share/screenshot.script" 2>log.txt) || { cat "$work/elsewhere/log.txt" >&2; fail "the headless run failed"; }
if grep -q '^\[error\]' "$work/elsewhere/log.txt"; then
  cat "$work/elsewhere/log.txt" >&2
  fail "the installed game logged errors (an asset or its font not found?)"
fi
cmp -s "$work/elsewhere/screenshot.png" "$repo/$tree/share/screenshot.png" ||
  fail "the installed game's screenshot differs from the one the build took"
data="$work/home/.local/share/knot-rumble"
[ -f "$data/profile.sqlite3" ] || fail "the game kept no profile in the player's data folder"
echo "package: installed; starts from /; draws its art headless from any folder"

DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq knot-rumble
left=()
while IFS= read -r path; do
  # Folders shared with other packages (/usr/games, /usr/share/man/man6, ...) stay; its own go.
  if [ -e "$path" ] && { [ ! -d "$path" ] || [[ "$path" == *knot-rumble* ]]; }; then left+=("$path"); fi
done <<<"$files"
[ ${#left[@]} -eq 0 ] || fail "purge left: ${left[*]}"
[ -d "$data" ] || fail "purge removed the player's data folder"
echo "package: purged, nothing of it is left; the player's data folder stays"
