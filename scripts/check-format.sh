#!/usr/bin/env bash
# Fails when a source file differs from .clang-format's style, naming the file and the line.
# Debian's clang-format (scripts/install-deps.sh installs it); pass files to check only those.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is missing (scripts/install-deps.sh)" >&2; exit 2; }
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
clang-format --dry-run --Werror --style=file "${files[@]}"
