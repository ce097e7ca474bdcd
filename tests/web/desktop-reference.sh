#!/usr/bin/env bash
# What the page is compared with, from the desktop game in Xvfb:
# - its title menu as the window shows it: once the menu stands, the window is captured forty
#   times over nine seconds. The menu moves only in the vulture's wings and the caret of the name
#   field, so the captures come out as a handful of different pictures, each kept once as
#   OUT/desktop-title-SUM.rgb (640x480, 8-bit RGB);
# - a short game played there (a level picked, a few seconds, Escape) and recorded as
#   OUT/desktop-game.rep, for the page to replay.
# Usage: desktop-reference.sh BINARY ZANDOR_DAT OUT
set -euo pipefail
source "$(dirname "$0")/../support/xvfb.sh"
binary=$1 archive=$2 out=$3
mkdir -p "$out/desktop-run"
cp "$archive" "$out/desktop-run/zandor.dat"
rm -f "$out"/desktop-title-*.rgb "$out/desktop-run/HISCORE.DAT" "$out/desktop-run/game.rep"

xvfb=
game=
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
start_xvfb 800x600 "$out/desktop-display"
unset SDL_VIDEODRIVER  # ./test runs every test with the dummy driver; this one needs the window
(cd "$out/desktop-run" && SDL_AUDIODRIVER=dummy exec "$binary" --record game.rep >/dev/null 2>&1) &
game=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --name "100% Feierabendjob" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no desktop game window"; exit 1; }
xdotool mousemove 790 590  # the pointer off the window: no sign lit up
sleep 11                   # loading, the intro and the menu's reveal
for shot in $(seq 40); do
  import -window "$window" -depth 8 "rgb:$out/desktop-capture.rgb"
  sum=$(md5sum <"$out/desktop-capture.rgb" | cut -c1-12)
  mv "$out/desktop-capture.rgb" "$out/desktop-title-$sum.rgb"
  sleep 0.23
done
echo "desktop title: $(ls "$out"/desktop-title-*.rgb | wc -l) different pictures"

# The short game: SCHLAPPSTUFE, the hero walks, Escape; the recording is written with the score.
xdotool type --delay 80 "desktop"
xdotool mousemove --window "$window" 150 97 click 1
sleep 7
xdotool keydown Right; sleep 1; xdotool keyup Right
xdotool keydown Escape; sleep 0.3; xdotool keyup Escape
for _ in $(seq 100); do [ -f "$out/desktop-run/game.rep" ] && break; sleep 0.1; done
[ -f "$out/desktop-run/game.rep" ] || { echo "the desktop game recorded nothing"; exit 1; }
cp "$out/desktop-run/game.rep" "$out/desktop-game.rep"
