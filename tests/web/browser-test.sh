#!/usr/bin/env bash
# The page played in a headless Chromium (browser/play-in-browser.js), served on 127.0.0.1 only;
# then the game it recorded checked by the desktop binary, and the figures printed.
# puppeteer-core is fetched from npm into BUILD/web-node the first time.
# Usage: browser-test.sh SITE BUILD DESKTOP_BINARY OUT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/site-server.sh"
site=$1 build=$2 desktop=$3 out=$4
need_puppeteer "$build"

rm -rf "$out"
mkdir -p "$out/served"
"$here/desktop-reference.sh" "$desktop" "$site/zandor.dat" "$out"

# The site as built, with the game recorded on the desktop beside it for ?replay=.
cp -r "$site"/. "$out/served/"
cp "$out/desktop-game.rep" "$out/served/desktop.rep"
server=
trap 'kill "$server" 2>/dev/null || true' EXIT
serve_site "$out/served" "$out/server.log"

SITE="http://127.0.0.1:$port/" OUT="$out" REFERENCES="$out" REPLAY=desktop.rep \
  CHROMIUM=$(command -v chromium) NODE_PATH="$modules" node "$here/browser/play-in-browser.js"

# The game recorded in the page, checked by the desktop build.
mkdir -p "$out/check"
cp "$site/zandor.dat" "$out/downloads/feierabendjob.rep" "$out/check/"
(cd "$out/check" && "$desktop" --replay feierabendjob.rep --check) >"$out/check/result.txt" ||
  { echo "the game recorded in the page does not check out on the desktop: $(cat "$out/check/result.txt")"; exit 1; }
echo "recorded in the page, checked on the desktop: $(cat "$out/check/result.txt")"
