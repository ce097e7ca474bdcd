#!/usr/bin/env bash
# The page served by the real world table (feierabendjob-table serve --web on SQLite, on
# 127.0.0.1 only), played in a headless Chromium (browser/worldtable-in-browser.js): the game
# sent with the box ticked appears in the table beside the canvas, and its watch link plays it.
# puppeteer-core comes from BUILD/web-node, fetched as for the other browser tests.
# Usage: worldtable-browser.sh SITE BUILD DESKTOP_BINARY TABLE_BINARY OUT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/site-server.sh"
site=$1 build=$2 desktop=$3 table=$4 out=$5
need_puppeteer "$build"

rm -rf "$out"
mkdir -p "$out"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$table" serve --db "$out/games.sqlite" --listen "127.0.0.1:$port" --web "$site" \
  --game "$desktop" --archive "$site/zandor.dat" >"$out/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 300); do curl -sf "http://127.0.0.1:$port/api/tables" >/dev/null && break; sleep 0.1; done
curl -sf "http://127.0.0.1:$port/api/tables" >/dev/null || { echo "the world table did not start"; cat "$out/server.log"; exit 1; }

SITE="http://127.0.0.1:$port/" OUT="$out" CHROMIUM=$(command -v chromium) NODE_PATH="$modules" \
  node "$here/browser/worldtable-in-browser.js" || { echo "--- the table's log"; tail -n 20 "$out/server.log"; exit 1; }
