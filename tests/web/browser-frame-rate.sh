#!/usr/bin/env bash
# The page's frames a second and main-thread share in play, measured in a headless Chromium
# (browser/frame-rate.js) unthrottled and with the CPU slowed 6 times, as a low-end phone;
# served on 127.0.0.1 only. Prints the figures; fails only when nothing could be measured.
# Usage: browser-frame-rate.sh SITE BUILD OUT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/site-server.sh"
site=$1 build=$2 out=$3
need_puppeteer "$build"
rm -rf "$out"
mkdir -p "$out"
server=
trap 'kill "$server" 2>/dev/null || true' EXIT
serve_site "$site" "$out/server.log"
SITE="http://127.0.0.1:$port/" OUT="$out" CHROMIUM=$(command -v chromium) NODE_PATH="$modules" \
  node "$here/browser/frame-rate.js"
