#!/usr/bin/env bash
# Installs the Debian packages the build needs, and any named as arguments, only those that are
# missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config help2man
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  libbox2d-dev libbullet-dev libglm-dev libspdlog-dev nlohmann-json3-dev libsqlite3-dev libtweeny-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
# Another install under way holds the package manager's lock: wait for it (up to ten minutes)
# instead of failing at once.
apt_get=(apt-get -o DPkg::Lock::Timeout=600)
echo "installing: ${missing[*]}" >&2
"${sudo_cmd[@]}" "${apt_get[@]}" update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
