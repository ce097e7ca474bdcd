#!/usr/bin/env bash
# Plays the real game as a person would, in a real X window under Xvfb, driven by xdotool:
# a name is typed, a level chosen, the hero walks, throws the plunger, swings the swatter,
# fires the steam machine's gun, quits with Escape, sees the results, goes back to the menu,
# quits, leaves the end screen. Checks the exit code and HISCORE.DAT; keeps screenshots. The game
# is recorded, and its replay is checked unseen and shown in the window until Escape.
# Usage: playthrough.sh BINARY ARCHIVE OUTPUT_FOLDER
# PLAYTHROUGH_LAUNCHER: start the game through this installed launcher instead, with the per-user
#   folder below OUTPUT_FOLDER; BINARY and ARCHIVE are then the installed ones it must use.
# PLAYTHROUGH_LIBRARY_PATH: the game's LD_LIBRARY_PATH, to play on another SDL 1.2 found there.
set -euo pipefail
source "$(dirname "$0")/../support/xvfb.sh"

binary=$1
archive=$2
out=$3
launcher=${PLAYTHROUGH_LAUNCHER:-}
library_path=${PLAYTHROUGH_LIBRARY_PATH:-}
rm -rf "$out"
mkdir -p "$out"
# The player's settings of this run only: nothing read from the machine's user, nothing left to
# the next test.
export XDG_CONFIG_HOME="$out/config"
if [ -n "$launcher" ]; then
  export XDG_DATA_HOME="$out/data"
  run="$XDG_DATA_HOME/feierabendjob"
  workdir=$out
  start=("$launcher")
else
  run="$out/run"
  mkdir -p "$run"
  cp "$archive" "$run/zandor.dat"
  workdir=$run
  start=("$binary")
fi
[ -z "$library_path" ] || start=(env "LD_LIBRARY_PATH=$library_path" "${start[@]}")

xvfb=
game=
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
start_xvfb 800x600 "$out/display"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

shot() { import -window root "$out/$1.png"; }
# Real input through the XTEST extension into the focused game window.
key() { xdotool key "$@"; }
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
click() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.1; xdotool click "${3:-1}"; }

start_game() {  # arguments go to the game
  (cd "$workdir" && exec "${start[@]}" "$@" >"$out/stdout.txt" 2>"$out/stderr.txt") &
  game=$!
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --name "100% Feierabendjob" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && return 0
    kill -0 "$game" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# A game that could not reach the X server ends at once; it gets one more try.
start_game --record game.rep ||
  { echo "first start failed: $(cat "$out/stderr.txt")"; wait "$game" || true; game=; sleep 1; start_game --record game.rep; } ||
  { echo "no game window appeared on $DISPLAY"; cat "$out/stderr.txt"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
# The game in the window is BINARY, on the SDL 1.2 it was meant to get.
[ "$(readlink -f "/proc/$game/exe")" = "$(readlink -f "$binary")" ] || { echo "the window is not $binary's"; exit 1; }
[ -z "$library_path" ] || grep -q "$(readlink -f "$library_path")/libSDL-1.2" "/proc/$game/maps" ||
  { echo "the game did not load SDL 1.2 from $library_path"; exit 1; }

# Loading, the intro and the menu's reveal: the menu then waits for the player.
sleep 2.5; shot 01-intro
sleep 7.5; shot 02-title-menu

# Name entry and level choice.
xdotool type --delay 80 "tester"
xdotool mousemove --window "$window" 100 30     # the top button: SCHLIMMPHASE
sleep 0.5; shot 03-name-and-highlight
click 100 30
sleep 1.0; shot 04-reveal
sleep 6.5; shot 05-game-start

# Walk, throw the plunger, swing the swatter, walk to the machine and fire its gun.
hold Right 1.0
click 500 300 3          # right button: the plunger
sleep 0.4; click 420 280
sleep 0.4; shot 06-plunger
click 500 300 3          # back to the swatter
sleep 0.4; click 330 300
sleep 0.4; shot 07-swatter
hold Right 1.4            # onto the machine stand (x 1481 to 1529)
sleep 2.5                 # steam builds up
click 300 150
sleep 0.2; shot 08-gun
sleep 0.6; click 200 120
sleep 0.3

hold Escape 0.3
sleep 2.5; shot 09-results
key space
sleep 1.5; shot 10-back-to-menu
sleep 2.5
key Escape
sleep 2.8; shot 11-end-screen
key Return

status=0
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
wait "$game" || status=$?
game=
echo "exit code: $status"
[ "$status" -eq 0 ] || { echo "the game ended with $status"; cat "$out/stderr.txt"; exit 1; }

grep -q "Use F12 to toggle fullscreen mode" "$out/stdout.txt" || { echo "no F12 hint on stdout"; exit 1; }
[ -f "$run/HISCORE.DAT" ] || { echo "no HISCORE.DAT written"; exit 1; }
[ "$(stat -c %s "$run/HISCORE.DAT")" -eq 388 ] || { echo "HISCORE.DAT is not 388 bytes"; exit 1; }
# The hardest level's table (table 2) holds the typed name in capitals.
python3 - "$run/HISCORE.DAT" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:4] == b"SAHI", "bad magic"
names = []
for i in range(5):
    offset = 8 + 2 * 120 + i * 24
    score = struct.unpack("<i", data[offset:offset + 4])[0]
    name = data[offset + 4:offset + 24].split(b"\0")[0].decode("latin-1")
    names.append((name, score))
assert any(name == "TESTER" for name, _ in names), names
assert data[368:].split(b"\0")[0] == b"TESTER", data[368:]
print("high scores:", names)
PY
[ -z "$launcher" ] || [ "$(readlink -f "$run/zandor.dat")" = "$(readlink -f "$archive")" ] ||
  { echo "the launcher did not give the game $archive"; exit 1; }

# The recorded game (in the folder the game ran in) replays to its result, unseen and in the window.
(cd "$run" && env ${library_path:+LD_LIBRARY_PATH="$library_path"} "$binary" --replay game.rep --check) \
  >"$out/replay-check.txt" ||
  { echo "the recorded game does not replay to its result"; cat "$out/replay-check.txt"; exit 1; }
echo "replay check: $(cat "$out/replay-check.txt")"
start_game --replay game.rep || { echo "no replay window appeared"; cat "$out/stderr.txt"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 6; shot 12-replay
key Escape
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
status=0; wait "$game" || status=$?; game=
[ "$status" -eq 0 ] || { echo "the replay ended with $status"; cat "$out/stderr.txt"; exit 1; }
echo "playthrough passed; screenshots in $out"
