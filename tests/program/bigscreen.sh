#!/usr/bin/env bash
# The game on a big screen, in a real X window under Xvfb (1920x1080), driven by xdotool: the
# first window is the largest whole multiple of the picture that fits (1280x960); a click where
# the player sees the top level button starts that level; F12 shows the picture at 1280x960 in
# the middle of black, every 2x2 block one colour, and gives the 1280x960 window back; Page Down
# halves the window, and the next start opens at that size; Page Up is kept too, while F12, F11
# and Alt+Enter act for their run only: a run that ends in full screen with sound off writes no
# settings, and the next start is windowed with sound on. Alt+Enter switches once per press, held
# or not, in play whichever key is let go first. Full screen, fill mode and sound off written into
# the file by hand hold at the start (fill mode shows 1440x1080 between two bars) and stay in the
# file when the window's size is saved. The game recorded at 2x checks out, and the check writes
# no file. Screenshots stay in OUTPUT_FOLDER; what the game played, through SDL's disk audio, in
# sound-N.raw.
# Usage: bigscreen.sh BINARY ARCHIVE OUTPUT_FOLDER
# PLAYTHROUGH_LIBRARY_PATH: the game's LD_LIBRARY_PATH, to play on another SDL 1.2 found there.
set -euo pipefail
source "$(dirname "$0")/../support/xvfb.sh"

binary=$1
archive=$2
out=$3
library_path=${PLAYTHROUGH_LIBRARY_PATH:-}
here=$(dirname "$0")
rm -rf "$out"
mkdir -p "$out/run" "$out/config"
cp "$archive" "$out/run/zandor.dat"
export XDG_CONFIG_HOME="$out/config"
settings="$XDG_CONFIG_HOME/feierabendjob/settings.conf"
start=("$binary")
[ -z "$library_path" ] || start=(env "LD_LIBRARY_PATH=$library_path" "$binary")

xvfb=
game=
cleanup() {
  [ -n "$game" ] && kill -9 "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
start_xvfb 1920x1080 "$out/display"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=disk

fail() { echo "$*"; cat "$out/stderr.txt" 2>/dev/null || true; exit 1; }
shot() { import -window root "$out/$1.png"; }
window_size() { xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
expect_window() {  # SIZE WHAT
  local size
  for _ in $(seq 30); do size=$(window_size); [ "$size" = "$1" ] && return 0; sleep 0.1; done
  fail "$2: the window is $size, not $1"
}
start_game() {  # arguments go to the game
  (cd "$out/run" && exec "${start[@]}" "$@" >"$out/stdout.txt" 2>"$out/stderr.txt") &
  game=$!
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --name "100% Feierabendjob" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && { xdotool windowfocus --sync "$window" 2>/dev/null || true; return 0; }
    kill -0 "$game" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
expect_setting() {  # LINE WHAT: the game writes the file right after it changed the window
  for _ in $(seq 30); do grep -q "^$1\$" "$settings" 2>/dev/null && return 0; sleep 0.1; done
  fail "$2 is not kept: $(grep -v '^#' "$settings" | tr '\n' ' ')"
}
expect_no_settings() {  # WHAT
  [ ! -e "$settings" ] || fail "$1 wrote settings: $(grep -v '^#' "$settings" | tr '\n' ' ')"
}
# The game's sound of this run goes into sound-N.raw (16-bit samples).
sound_file() { export SDL_DISKAUDIOFILE="$out/sound-$1.raw"; }
# The loudest sample in the run's sound from byte FROM on.
sound_peak() {  # [FROM]
  python3 -c 'import sys, array; a = array.array("h"); d = open(sys.argv[1], "rb").read()[int(sys.argv[2]) // 4 * 4:]
a.frombytes(d[:len(d) // 2 * 2]); print(max(map(abs, a), default=0))' "$SDL_DISKAUDIOFILE" "${1:-0}"
}
expect_sound() {  # WHAT: the title music is heard within a few seconds
  for _ in $(seq 30); do [ "$(sound_peak)" -gt 0 ] && return 0; sleep 0.5; done
  fail "$1: no sound"
}
stop_game() { kill -9 "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; game=; }
# The picture on the screenshot: where it lies and how large its blocks are (see bigscreen_check.py).
check_shot() { python3 "$here/bigscreen_check.py" "$out/$1.png" "${@:2}" || fail "screenshot $1: see above"; }

# First start: no settings file, a window of twice the picture, sound on. The player switches to
# full screen and the sound off, and the run ends so: F12 and F11 keep nothing for the next start.
sound_file 0
start_game || { sleep 1; start_game; } || fail "no game window appeared on $DISPLAY"
expect_window 1280x960 "the first window on 1920x1080"
expect_sound "the first start"
sleep 10  # the title menu, where F11 and F12 work
xdotool key F11 F12; sleep 2
quiet_from=$(stat -c %s "$SDL_DISKAUDIOFILE"); sleep 2
[ "$(sound_peak "$quiet_from")" -eq 0 ] || fail "F11 did not turn the sound off"
shot 00-run-ends-in-full-screen
check_shot 00-run-ends-in-full-screen --place 320,60,1280x960 --block 2
stop_game
expect_no_settings "F12 and F11"

# The next start is the first one again: windowed at twice the picture, with sound.
sound_file 1
start_game --record game.rep || fail "no window at the start after full screen"
expect_window 1280x960 "the start after a run in full screen"
expect_sound "the start after a run without sound"
sleep 5; shot 01-title-2x
check_shot 01-title-2x --window 1280x960 --block 2

# The top level button (SCHLIMMPHASE), where the player sees it at 2x.
xdotool type --delay 80 "gross"
xdotool mousemove --window "$window" 200 60; sleep 0.3; xdotool click 1
sleep 8; shot 02-play-2x

xdotool key F12; sleep 1.5; shot 03-fullscreen
check_shot 03-fullscreen --place 320,60,1280x960 --block 2
xdotool key F12
expect_window 1280x960 "back from full screen"
sleep 1; shot 04-window-again
check_shot 04-window-again --window 1280x960 --block 2
expect_no_settings "full screen and back"

xdotool key Next
expect_window 640x480 "after Page Down"
expect_setting "scale = 1" "the smaller window"
xdotool keydown Escape; sleep 0.3; xdotool keyup Escape
sleep 3; shot 05-results
stop_game

# The recorded game chose the top level: its score stands in that level's table.
python3 - "$out/run/HISCORE.DAT" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
names = [data[8 + 2 * 120 + i * 24 + 4:8 + 2 * 120 + i * 24 + 24].split(b"\0")[0] for i in range(5)]
assert b"GROSS" in names, names
PY

# The next start remembers the small window; Page Up is kept as well, Alt+Enter is not.
sound_file 2
start_game || fail "no window at the second start"
expect_window 640x480 "the second start"
sleep 10
# Alt+Enter on the title menu switches on its press, and only once while it is held and SDL
# repeats Enter every 30 ms; its release does nothing more.
xdotool key alt+Return
expect_window 1920x1080 "Alt+Enter"
xdotool key F12
expect_window 640x480 "back from full screen at 1x"
sleep 1
xdotool keydown alt keydown Return
expect_window 1920x1080 "Alt+Enter held"
for _ in $(seq 5); do
  sleep 0.3
  [ "$(window_size)" = 1920x1080 ] || fail "Alt+Enter held switched more than once: the window is $(window_size)"
done
xdotool keyup Return keyup alt
sleep 1
[ "$(window_size)" = 1920x1080 ] || fail "letting go of a held Alt+Enter switched again"
xdotool key alt+Return
expect_window 640x480 "the next Alt+Enter"
sleep 1
xdotool key Prior
expect_window 1280x960 "after Page Up"
expect_setting "scale = 2" "the larger window"
expect_setting "fullscreen = no" "full screen, switched for the run only,"
# Alt+Enter in play, where the game gets no key presses: Alt let go before Enter, then Enter first.
xdotool mousemove --window "$window" 200 60; sleep 0.3; xdotool click 1
sleep 8
xdotool keydown alt keydown Return; sleep 0.3; xdotool keyup alt; sleep 0.2; xdotool keyup Return
expect_window 1920x1080 "Alt+Enter in play, Alt let go first"
xdotool keydown alt keydown Return; sleep 0.3; xdotool keyup Return; sleep 0.2; xdotool keyup alt
expect_window 1280x960 "Alt+Enter in play, Enter let go first"
sleep 1; shot 05b-play-after-alt-enter
check_shot 05b-play-after-alt-enter --window 1280x960 --block 2
stop_game

# Fill mode, full screen and no sound, set in the file by hand: the next start fills the
# screen's height, silent. F12 gives the window for this run, and its size chosen with Page Down
# is saved beside what the file says, not what the run did.
sed -i 's/^fill = no/fill = yes/; s/^fullscreen = no/fullscreen = yes/; s/^sound = yes/sound = no/' "$settings"
sound_file 3
start_game || fail "no window at the third start"
sleep 10; shot 06-fill
check_shot 06-fill --place 240,0,1440x1080
[ "$(sound_peak)" -eq 0 ] || fail "sound = no in the file: the start is not silent"
xdotool key F12
expect_window 1280x960 "the window of a start in full screen"
xdotool key Next
expect_window 640x480 "Page Down after full screen"
expect_setting "scale = 1" "the smaller window after full screen"
for line in "fullscreen = yes" "fill = yes" "sound = no"; do expect_setting "$line" "the file's own $line"; done
stop_game

# The game recorded at 2x checks out, and the check writes no file.
touch "$out/check.stamp"; sleep 1
(cd "$out/run" && "${start[@]}" --replay game.rep --check) >"$out/replay-check.txt" 2>&1 ||
  fail "the game recorded at 2x does not replay to its result: $(cat "$out/replay-check.txt")"
written=$(find "$out/run" "$out/config" -newer "$out/check.stamp")
[ -z "$written" ] || fail "the check wrote $written"
echo "replay check: $(cat "$out/replay-check.txt")"
echo "big screen passed; screenshots in $out"
