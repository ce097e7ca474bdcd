#!/usr/bin/env bash
# Makes sure the Debian packages for one purpose are installed: "play" (building and playing the
# game, its asset generator included), "web" (what play needs, and building the game for the
# browser: emscripten, node and the tools to fetch and build Debian's SDL 2 sources), "table"
# (what web needs, and the world table's server) or "test" (everything play, web and table need,
# and what the tests, the benchmarks, the fuzzers, the package checks and the browser test use). As root it installs what is missing; otherwise it prints the
# one apt-get line to run.
# Usage: setup-deps.sh play|web|table|test
set -euo pipefail

play_packages=(
  build-essential cmake pkg-config
  libsdl1.2-dev libsdl-mixer1.2-dev zlib1g-dev libx11-dev
  # the asset generator draws with cairo and speaks with espeak-ng
  libcairo2-dev fonts-dejavu-core espeak-ng libespeak-ng-dev
  # finished games go to a world table the player chose over HTTP
  libcurl4-openssl-dev
)

web_packages=(
  emscripten dpkg-dev debian-archive-keyring
  # node runs emscripten's tools and the game's web build without a browser
  nodejs
)

# The world table's server: HTTP, SQLite, PostgreSQL's client, JSON, SHA-256, and the re-play's
# sandbox (seccomp and bubblewrap).
table_packages=(
  libmicrohttpd-dev libsqlite3-dev libpq-dev nlohmann-json3-dev libssl-dev libseccomp-dev bubblewrap
)

test_packages=(
  libgtest-dev libbenchmark-dev python3
  # the fuzzers
  clang
  # the game in a real window: X server, window queries, scripted keys and mouse, screenshots,
  # measuring sounds
  xvfb x11-utils xdotool imagemagick sox
  # checks of the installed game and its Debian package
  desktop-file-utils appstream lintian man-db groff-base dpkg-dev file fakeroot
  # SDL 2, under sdl12-compat in the play-through on that SDL 1.2; harmless beside SDL 1.2
  libsdl2-2.0-0
  # the game in a headless browser, driven by puppeteer-core from npm (fetched into the build)
  chromium
  # the world table's tests: a throwaway PostgreSQL cluster (pg_virtualenv) and its client
  postgresql-15 postgresql-common curl
)

# npm fetches puppeteer-core for the browser test; node from elsewhere (NodeSource) brings its
# own npm, which Debian's npm package would clash with.
command -v npm >/dev/null 2>&1 || test_packages+=(npm)

case "${1:-}" in
  play) packages=("${play_packages[@]}") ;;
  web) packages=("${play_packages[@]}" "${web_packages[@]}") ;;
  table) packages=("${play_packages[@]}" "${web_packages[@]}" "${table_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${web_packages[@]}" "${table_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 play|web|table|test" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y "${missing[@]}" || { apt-get update && apt-get install -y "${missing[@]}"; }
else
  echo "Missing packages. Please run:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
