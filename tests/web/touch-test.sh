#!/usr/bin/env bash
# The page on a phone and a tablet, by touch alone, and as an installed app with no network
# (touch/play-on-touch.js, in a headless Chromium, on a copy of the site it may change); then the
# games recorded there checked by the desktop binary, and the figures printed.
# puppeteer-core is fetched from npm into BUILD/web-node the first time (as browser-test.sh does).
# Usage: touch-test.sh SITE BUILD DESKTOP_BINARY OUT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tree=$(cd "$here/../.." && pwd)
source "$here/support/site-server.sh"
site=$1 build=$2 desktop=$3 out=$4
need_puppeteer "$build"

rm -rf "$out"
mkdir -p "$out/served"
cp -r "$site"/. "$out/served/"

SITE_FOLDER="$out/served" OUT="$out" CHROMIUM=$(command -v chromium) CMAKE=$(command -v cmake) \
  SW_TEMPLATE="$tree/platform/web/page/sw.js" OFFLINE_SCRIPT="$tree/platform/web/page/offline-files.cmake" \
  PORT="${FEIERABEND_TOUCH_TEST_PORT:-0}" NODE_PATH="$modules" node "$here/touch/play-on-touch.js"

# The games recorded by touch, checked by the desktop build: the same game, touch or not.
for device in phone tablet; do
  mkdir -p "$out/$device/check"
  cp "$site/zandor.dat" "$out/$device/downloads/feierabendjob.rep" "$out/$device/check/"
  (cd "$out/$device/check" && "$desktop" --replay feierabendjob.rep --check) >"$out/$device/check/result.txt" ||
    { echo "the game played on the $device does not check out on the desktop: $(cat "$out/$device/check/result.txt")"; exit 1; }
  grep -q ' level 2$' "$out/$device/check/result.txt" ||
    { echo "the $device's tap did not choose the middle level: $(cat "$out/$device/check/result.txt")"; exit 1; }
  echo "played on the $device, checked on the desktop: $(cat "$out/$device/check/result.txt")"
done
