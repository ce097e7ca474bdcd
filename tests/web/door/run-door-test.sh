#!/usr/bin/env bash
# The door's test run both ways: natively on the desktop's SDL 1.2 in an Xvfb screen the size of
# the game's (its full-screen window then sits at 0,0; keys and mouse come from xdotool), and as
# the web build made it, on the door under node. Both must pass every check.
# Usage: run-door-test.sh WEB_BUILD NATIVE_BINARY OUT
set -euo pipefail
web=$1 native=$2 out=$3
rm -rf "$out"
mkdir -p "$out"
cd "$out"
status=0
echo "== the desktop's SDL 1.2"
# Xvfb picks a free display itself and tells its number (no race with other X servers starting
# on the machine); -noreset keeps it up between the test's clients.
Xvfb -displayfd 3 -noreset -screen 0 640x480x24 -nolisten tcp 3>display >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 300); do [ -s display ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 display)"
for _ in $(seq 300); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
# No sound card: an audio driver that is not there.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=none-here "$native" || status=1
echo "== the door on SDL 2, under node"
SDL_VIDEODRIVER=dummy NODE_PATH=/usr/share/nodejs node --no-experimental-fetch "$web/door_test.js" || status=1
exit "$status"
