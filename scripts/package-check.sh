#!/usr/bin/env bash
# Checks the package scripts/package.sh built: lintian finds no errors; the software-centre
# metadata and the menu entry validate; every dependency is a package of Debian's archive; then
# scripts/package-install-check.sh installs, starts and purges it on this machine (needs root).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh lintian appstream desktop-file-utils
tree=build-package
debs=("$tree"/knot-rumble_*.deb)
deb=$(realpath "${debs[0]}")
fail() { echo "package: $*" >&2; exit 1; }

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

scripts/package-install-check.sh
