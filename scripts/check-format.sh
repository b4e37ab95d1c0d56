#!/usr/bin/env bash
# Fails when a source file differs from .clang-format's style, naming the file and the line.
# Debian's clang-format, installed by scripts/install-deps.sh where missing. Files given (from the
# project's root) are checked alone.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || scripts/install-deps.sh
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
clang-format --dry-run --Werror --style=file "${files[@]}"
