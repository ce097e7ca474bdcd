#!/usr/bin/env bash
# The busy frame (bench/frame_timer) built for the web and run under node, against the desktop
# build on the same machine in the same run: prints both and their ratio. The goal is 1.5; the
# test fails beyond 3, where a lost fast path of the door shows, not the machine's mood.
# Usage: frame-cost.sh DESKTOP_FRAME_TIMER WEB_BUILD ZANDOR_DAT OUT
set -euo pipefail
desktop=$1 web=$2 archive=$3 out=$4
goal=1.5 limit=3
rm -rf "$out"
mkdir -p "$out"
cp "$archive" "$out/zandor.dat"
cd "$out"
microseconds() { sed -n 's/^busy frame: \([0-9.]*\) us$/\1/p'; }
# Node compiles the web build with its optimizing compiler before the timer starts (--no-liftoff),
# as a page runs after its first seconds of play. Left to tier up in the background, with the
# second of the two cores taken by other work, the compiler finished after the timer did and the
# web frame measured up to three times slower. The two timers take turns, three times each, and
# the best of each counts: a whole process can run slower on a shared machine.
native=() wasm=()
for _ in 1 2 3; do
  native+=("$("$desktop" ./ | microseconds)")
  wasm+=("$(NODE_PATH=/usr/share/nodejs node --no-experimental-fetch --no-liftoff "$web/frame_timer.js" ./ |
            microseconds)")
done
for time in "${native[@]}" "${wasm[@]}"; do
  [ -n "$time" ] || { echo "a frame timer printed no time (desktop: ${native[*]}; web: ${wasm[*]})"; exit 1; }
done
python3 - "${native[*]}" "${wasm[*]}" "$goal" "$limit" <<'PY'
import sys
native, wasm = (min(map(float, times.split())) for times in sys.argv[1:3])
goal, limit = map(float, sys.argv[3:])
ratio = wasm / native
verdict = "within the goal" if ratio <= goal else "over the goal"
print(f"busy frame: desktop {native:.1f} us, web under node {wasm:.1f} us, ratio {ratio:.2f} ({verdict} of {goal})")
sys.exit(0 if ratio <= limit else 1)
PY
