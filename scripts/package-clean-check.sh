#!/usr/bin/env bash
# Installs the package scripts/package.sh built on a bare Debian 12 made by debootstrap (minbase:
# no build tools and none of the game's libraries) and runs scripts/package-install-check.sh
# there, so its dependencies must resolve from Debian's archive alone. Needs root and the archive.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh debootstrap
debs=(build-package/knot-rumble_*.deb)
root=$(mktemp -d)
cleanup() {
  for mounted in "$root/proc" "$root/dev"; do
    if mountpoint -q "$mounted"; then umount "$mounted"; fi
  done
  # Never past the bare system's own file system, whatever is still mounted in it.
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
debootstrap --variant=minbase bookworm "$root" >"$root.log" 2>&1 || { tail -20 "$root.log" >&2; exit 1; }
rm -f "$root.log"
mkdir -p "$root/src/scripts" "$root/src/share" "$root/src/build-package/share"
cp scripts/package-install-check.sh "$root/src/scripts/"
cp share/screenshot.script "$root/src/share/"
cp "${debs[0]}" "$root/src/build-package/"
cp build-package/share/screenshot.png "$root/src/build-package/share/"
# The game finds its folder through /proc; apt needs /dev/null.
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
chroot "$root" apt-get update -qq
chroot "$root" /src/scripts/package-install-check.sh
echo "package: installs, runs and purges on a bare Debian 12"
