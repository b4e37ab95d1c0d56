#!/usr/bin/env bash
# The CPU the game takes in a window without a GPU: Home, a 2D match in play and a 3D match in
# play, each for 20 s in a 1280 x 720 window under Xvfb, as the process's CPU time (user and
# system, all its threads) per frame at 60 frames a second, beside an empty SDL window measured
# the same way. One core is 16.7 ms a frame.
#
# Usage: scripts/window-cpu.sh [BUILD_DIR] [RENDERER]
#   RENDERER: auto (the game's own choice, the default), software, or opengl (GL, on Mesa's
#   llvmpipe here). Installs Xvfb and Mesa's software GL when they are missing.
set -euo pipefail

build=${1:-build}
renderer=${2:-auto}
seconds=20
settle=6  # seconds the scene gets to load and reach play before the count starts

"$(dirname "$0")/install-deps.sh" xvfb libgl1-mesa-dri

game="$build/knot-rumble"
empty="$build/knot_empty_window"
for program in "$game" "$empty"; do
  [ -x "$program" ] || { echo "no $program: build it first (cmake --build $build)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses.
number=90
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
Xvfb ":$number" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$number" ] && break; sleep 0.1; done
export DISPLAY=":$number" SDL_AUDIODRIVER=dummy
if [ "$renderer" != auto ]; then export SDL_RENDER_DRIVER="$renderer"; else unset SDL_RENDER_DRIVER; fi

# A person's rhythm on L for the whole run, after the given opening lines.
rhythm_script() {
  local file=$1
  shift
  printf '%s\n' "$@" >"$file"
  local held=0
  for t in $(seq 6 0.35 $((settle + seconds + 5))); do
    if [ $held -eq 0 ]; then echo "$t key down L"; held=1; else echo "$t key up L"; held=0; fi
  done >>"$file"
}
rhythm_script "$work/2d.txt" "1.5 click startPanel" "3.0 click startPanel"
rhythm_script "$work/3d.txt" "2.5 click threeDemensionalplatform" "4.0 click openArenaPlayerOne" \
  "4.5 click selectArena.character"
: >"$work/home.txt"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# CPU milliseconds per 60 Hz frame of the program over the counted seconds.
measure() {
  "$@" >"$work/run.log" 2>&1 &
  local pid=$!
  sleep "$settle"
  kill -0 "$pid" 2>/dev/null || { echo "the program ended early:" >&2; cat "$work/run.log" >&2; exit 1; }
  local before after
  before=$(ticks "$pid")
  sleep "$seconds"
  after=$(ticks "$pid")
  kill -TERM "$pid"
  wait "$pid" || true
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN {printf "%.1f", t / hz / (s * 60) * 1000}'
}

run_game() {
  local scene=$1 script=$2
  measure "$game" --scene "$scene" --script "$script" --profile "$work/profile.sqlite3" --data-dir "$work/data"
}

echo "renderer: $renderer; CPU per frame at 60 Hz over $seconds s, in ms (one core = 16.7)"
printf '%-12s %6s\n' "empty window" "$(measure "$empty")"
printf '%-12s %6s\n' "Home" "$(run_game Home "$work/home.txt")"
printf '%-12s %6s\n' "2D match" "$(run_game OnePlayer "$work/2d.txt")"
printf '%-12s %6s\n' "3D match" "$(run_game Home "$work/3d.txt")"
grep -h "drawing with\|no GPU" "$work/run.log" || true
