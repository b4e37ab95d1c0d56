#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/,
# then runs every test and a whole scripted one-player match under them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKNOT_SANITIZE=ON -DKNOT_BUILD_BENCH=OFF >/dev/null
cmake --build build-sanitize -j"$(nproc)"

# Leaks are not checked: the system's graphics and font libraries keep their caches until exit.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" --timeout 900

# A whole match: the banner tapped whenever it may be up, the player's rhythm on L, 240 s of play.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  tap=1.2
  held=0
  for step in $(seq 0 680); do
    t=$(awk -v s="$step" 'BEGIN { printf "%.2f", 1.5 + s * 0.35 }')
    while awk -v a="$tap" -v b="$t" 'BEGIN { exit !(a <= b) }'; do
      echo "$tap click startPanel"
      tap=$(awk -v a="$tap" 'BEGIN { printf "%.2f", a + 1.5 }')
    done
    if [ "$held" -eq 0 ]; then echo "$t key down L"; held=1; else echo "$t key up L"; held=0; fi
  done
  echo "240 quit"
} >"$work/match.txt"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build-sanitize/knot-rumble --headless --scene OnePlayer \
  --script "$work/match.txt" --profile "$work/profile.sqlite3" --dump-state "$work/state.json" \
  --screenshot "$work/last.png"
echo "sanitized match: $(grep -c '"' "$work/state.json") lines of state, screenshot $(stat -c %s "$work/last.png") bytes"
