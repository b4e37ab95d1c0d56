#!/usr/bin/env bash
# Installs the package scripts/package.sh built with `apt-get install ./knot-rumble_*.deb` (needs
# root), as a player would: the game starts from / and, headless from another folder, draws the
# same picture with its art as the build did; `apt-get purge` leaves none of its files but keeps
# the player's data folder. Needs only apt, so it runs in a bare Debian too.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
tree=build-package
debs=("$tree"/knot-rumble_*.deb)
deb=$(realpath "${debs[0]}")
fail() { echo "package: $*" >&2; exit 1; }
version=$(dpkg-deb -f "$deb" Version)
work=$(mktemp -d)
purge() { DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq knot-rumble; }
installed=
# A failed check takes the package off again.
trap '[ -z "$installed" ] || purge || true; rm -rf "$work"' EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb"
installed=yes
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

purge
installed=
left=()
while IFS= read -r path; do
  # Folders shared with other packages (/usr/games, /usr/share/man/man6, ...) stay; its own go.
  if [ -e "$path" ] && { [ ! -d "$path" ] || [[ "$path" == *knot-rumble* ]]; }; then left+=("$path"); fi
done <<<"$files"
[ ${#left[@]} -eq 0 ] || fail "purge left: ${left[*]}"
[ -d "$data" ] || fail "purge removed the player's data folder"
echo "package: purged, nothing of it is left; the player's data folder stays"
