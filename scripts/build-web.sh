#!/usr/bin/env bash
# Builds the game for the browser: the web libraries (cached in BUILD/web-deps), then the game
# with emcc in BUILD/web, whose site/ folder then holds every file a web server has to host
# (the page, its scripts, feierabendjob.js, feierabendjob.wasm, zandor.dat, the icons and the
# service worker). The archive and the icons are the ones the desktop build in BUILD drew (the
# asset generator runs natively), so build its targets "archive" and "web-icons" first.
# Usage: build-web.sh BUILD
set -euo pipefail
tree=$(cd "$(dirname "$0")/.." && pwd)
build=$(mkdir -p "${1:?usage: $0 BUILD}" && cd "$1" && pwd)
[ -f "$build/zandor.dat" ] || { echo "no $build/zandor.dat: build the desktop game in $build first" >&2; exit 1; }
[ -f "$build/web-icons/drawn" ] || { echo "no $build/web-icons: build the desktop target web-icons in $build first" >&2; exit 1; }

"$tree/scripts/build-web-libs.sh" "$build"
# emcc's JavaScript tools need Debian's acorn, which node finds only here.
export NODE_PATH=/usr/share/nodejs EMCC_SKIP_SANITY_CHECK=1
emcmake cmake -S "$tree" -B "$build/web" -DCMAKE_BUILD_TYPE=Release \
  -DFEIERABEND_WEB_DEPS="$build/web-deps/prefix" -DFEIERABEND_ARCHIVE="$build/zandor.dat" \
  -DFEIERABEND_WEB_ICONS="$build/web-icons" >/dev/null
cmake --build "$build/web" -j"$(nproc)"
echo "The site: $build/web/site"
