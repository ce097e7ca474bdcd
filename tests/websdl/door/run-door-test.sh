#!/usr/bin/env bash
# The door's test (our SDL 1.2 for the browser) run both ways: natively on the desktop's SDL 1.2 in an Xvfb screen the size of
# the game's (its full-screen window then sits at 0,0; keys and mouse come from xdotool), and as
# the web build made it, on the door under node. Both must pass every check.
# Usage: run-door-test.sh WEB_BUILD NATIVE_BINARY OUT
set -euo pipefail
source "$(dirname "$0")/../../support/xvfb.sh"
web=$1 native=$2 out=$3
rm -rf "$out"
mkdir -p "$out"
cd "$out"
status=0
echo "== the desktop's SDL 1.2"
xvfb=
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
start_xvfb 640x480 display
# No sound card: an audio driver that is not there.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=none-here "$native" || status=1
echo "== the door on SDL 2, under node"
# The module ends with 0 whatever its main returns, so its own count decides. No audio driver is
# named: the test gives the door its device itself (a dummy driver would want a thread, which the
# web build has not).
env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=dummy NODE_PATH=/usr/share/nodejs \
  node --no-experimental-fetch "$web/door_test.js" | tee node.txt || status=1
grep -q '^door: [0-9]* passed, 0 failed' node.txt || status=1
exit "$status"
