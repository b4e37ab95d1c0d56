#!/usr/bin/env bash
# Builds the Debian package from a clean build tree of its own (build-package/): a release build
# laid out as Debian's policy for games has it, then cpack. Leaves build-package/knot-rumble_*.deb
# and, for the software centre, the screenshot the game took of itself (build-package/share/).
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-shlibdeps and file: CPack reads the program's library dependencies with them.
scripts/install-deps.sh dpkg-dev file
tree=build-package
rm -rf "$tree"
# Debian's own compiler and linker flags, hardening included.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DKNOT_GAMES_LAYOUT=ON \
  -DKNOT_BUILD_TESTS=OFF -DKNOT_BUILD_BENCH=OFF >/dev/null
cmake --build "$tree" -j"$(nproc)"
(cd "$tree" && cpack -G DEB)
ls "$tree"/knot-rumble_*.deb
