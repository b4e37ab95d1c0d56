#!/usr/bin/env bash
# Plays matches for a long session and prints the game's resident memory at the start, every
# ten minutes of play and at the end.
#
#   scripts/soak.sh 2d|3d [MINUTES] [--window]
#
# 2d plays two-player side-view matches (both sides on rhythms, PLAY AGAIN at every result);
# 3d plays one-player 3D matches from Home against the computer (continue after every point,
# PLAY AGAIN at every result). Headless by default: play time is the run's own clock (1/60 s
# a frame), so two hours of play take a few minutes. With --window every frame is drawn in a
# real window and play time is real time. MINUTES defaults to 120. PICTURE_EVERY=S draws a
# frame (saved as a picture) every S seconds of a headless run, so the drawing's memory shows.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:?usage: scripts/soak.sh 2d|3d [MINUTES] [--window]}
minutes=${2:-120}
window=${3:-}
game=build/knot-rumble
[ -x "$game" ] || scripts/build.sh

work=$(mktemp -d)
[ -n "${KEEP:-}" ] && echo "working in $work" >&2
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
seconds=$((minutes * 60))

# The input, as a person at the keys would give it; a click on an object that is not up is
# only logged.
{
  case "$mode" in
    2d)
      echo "0.5 click startPanel"
      awk -v end="$seconds" 'BEGIN {
        for (t = 1.0; t < end; t += 0.4) printf "%.2f key %s A\n", t, (int(t / 0.4) % 2 ? "down" : "up");
        for (t = 1.1; t < end; t += 0.55) printf "%.2f key %s L\n", t, (int(t / 0.55) % 2 ? "down" : "up");
        for (t = 2.0; t < end; t += 2.0) {
          printf "%.2f click startPanel\n%.2f click loadAgain.final\n%.2f click onrateclickno\n", t, t + 1.0, t + 1.5
        }
      }' | sort -g -s -k1,1
      ;;
    3d)
      echo "2.5 click threeDemensionalplatform"
      echo "4.0 click openArenaPlayerOne"
      echo "4.5 click selectArena.character"
      awk -v end="$seconds" 'BEGIN {
        for (t = 5.0; t < end; t += 0.35) printf "%.2f key %s L\n", t, (int(t / 0.35) % 2 ? "down" : "up");
        for (t = 6.0; t < end; t += 1.5) {
          printf "%.2f click continueGame\n%.2f click restart.final\n%.2f click onrateclickno\n", t, t + 0.5, t + 1.0
        }
      }' | sort -g -s -k1,1
      ;;
    *) echo "mode must be 2d or 3d" >&2; exit 2 ;;
  esac
  if [ -n "${PICTURE_EVERY:-}" ]; then
    awk -v end="$seconds" -v every="$PICTURE_EVERY" -v file="$work/frame.png" \
      'BEGIN { for (t = every; t < end; t += every) printf "%.2f screenshot %s\n", t, file }'
  fi
  # A dump at the start and every ten minutes carries the game's resident memory.
  for ((t = 0; t <= seconds; t += 600)); do echo "$t dump $work/at-$t.json"; done
  echo "$seconds quit"
} | sort -g -s -k1,1 >"$work/script.txt"

scene=Home
[ "$mode" = 2d ] && scene=TwoPlayer
args=(--scene "$scene" --script "$work/script.txt" --profile "$work/profile.sqlite3" --data-dir "$work/data"
      --ads none --seed 7)
[ "$window" = --window ] || args+=(--headless)

# A window needs a screen; without one it gets a virtual display (scripts/install-deps.sh xvfb xauth).
runner=()
[ "$window" = --window ] && [ -z "${DISPLAY:-}" ] && runner=(xvfb-run -a -s "-screen 0 1280x720x24")
"${runner[@]}" "$game" "${args[@]}" 2>"$work/log.txt" || { echo "the game failed; its log:" >&2; tail -20 "$work/log.txt" >&2; exit 1; }
for ((t = 0; t <= seconds; t += 600)); do
  python3 -c 'import json, sys
d = json.load(open(sys.argv[1]))
print("%s minute %4d: RSS %6.1f MB  (%s, game time %.0f min)" % (sys.argv[2], int(sys.argv[3]) // 60,
      d["residentKiB"] / 1024, d["scene"], d["gameTime"] / 60))' \
    "$work/at-$t.json" "$mode" "$t"
done
echo "($mode: $(grep -c '^\[error\] script' "$work/log.txt" || true) script clicks found nothing to click)"
