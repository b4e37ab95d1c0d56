#!/usr/bin/env bash
# Plays one-player 2D matches in a real window on a virtual screen, with real key presses sent
# by xdotool at a person's timing, and prints how many rounds each side won.
#
#   scripts/handplay.sh [MATCHES] [SEED]
#
# The person holds L 0.6-1.0 s, until the character stands stretched and a reaction more, lets
# go 0.35-0.9 s, until it sits again (holds and rests as long as the headless "person" of
# --playability takes to see and answer them), is late on some beats (15%: 0.3-0.6 s more),
# taps the start banner 0.25-0.5 s after "START!" and presses first 0.2-0.8 s after that. Each match is one run
# of the game on a fresh data folder's profile, kept across the matches (the how-to shows once).
# Rounds are read from the game's own log ("Orange Wins", "Blue Wins"); the profile is read
# with sqlite3 at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
matches=${1:-3}
seed=${2:-4100}

# A virtual screen and a key sender.
scripts/install-deps.sh xvfb xdotool
[ -x build/knot-rumble ] || scripts/build.sh

work=$(mktemp -d)
display=70
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
display=:$display
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
game=
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

RANDOM=$seed
# A random time in seconds between $1 and $2.
between() { awk -v lo="$1" -v hi="$2" -v r="$RANDOM" 'BEGIN { printf "%.3f", lo + (hi - lo) * r / 32767 }'; }
late() { if [ $((RANDOM % 100)) -lt 15 ]; then between 0.3 0.6; else echo 0; fi; }
count() { grep -c "$1" "$work/game.log" || true; }
decided() { echo $(($(count "Orange Wins") + $(count "Blue Wins"))); }

orange=0 blue=0
for match in $(seq "$matches"); do
  SDL_AUDIODRIVER=dummy build/knot-rumble --scene OnePlayer --data-dir "$work/data" --seed $((seed + match)) -v \
    >"$work/game.log" 2>&1 &
  game=$!
  window=$(xdotool search --sync --name "Knot Rumble" | head -1)
  xdotool mousemove --window "$window" 640 700 windowfocus --sync "$window"
  if [ "$match" -eq 1 ]; then
    sleep 1.5
    xdotool key space  # the how-to of a profile's first match
  fi
  rounds=0
  while ! grep -q "FinalWin Text" "$work/game.log"; do
    # "START!" a second after the round's scene loads; then the banner tap.
    sleep "$(awk -v a="$(between 0.25 0.5)" 'BEGIN { print 1.0 + a }')"
    xdotool key l
    sleep "$(between 0.2 0.8)"
    while [ "$(decided)" -eq "$rounds" ] && kill -0 "$game" 2>/dev/null; do
      xdotool keydown l
      sleep "$(awk -v a="$(between 0.6 1.0)" -v b="$(late)" 'BEGIN { print a + b }')"
      xdotool keyup l
      sleep "$(awk -v a="$(between 0.35 0.9)" -v b="$(late)" 'BEGIN { print a + b }')"
    done
    rounds=$(decided)
    sleep 0.3
    # The slow motion and the restart: 2 s of game time at 0.4.
    grep -q "FinalWin Text" "$work/game.log" || until [ "$(count retryingGame)" -ge "$rounds" ]; do sleep 0.1; done
    sleep 0.2
  done
  o=$(count "Orange Wins") b=$(count "Blue Wins")
  echo "match $match: you $o, computer $b"
  orange=$((orange + o)) blue=$((blue + b))
  kill "$game" && wait "$game" 2>/dev/null || true
  game=
done
total=$((orange + blue))
echo "rounds: $total, you won $orange ($((100 * orange / total))%), the computer $blue"
echo "profile: $(sqlite3 "$work/data/profile.sqlite3" "select key, value from settings where key in ('wins', 'coins', 'howto')" | tr '\n' ' ')"
rm -rf "$work"
