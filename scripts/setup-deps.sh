#!/usr/bin/env bash
# Makes sure the Debian packages for one purpose are installed: "play" (building and playing the
# game, its asset generator included) or "test" (everything play needs, and what the tests, the
# benchmarks, the fuzzers and the package checks use). As root it installs what is missing;
# otherwise it prints the one apt-get line to run.
# Usage: setup-deps.sh play|test
set -euo pipefail

play_packages=(
  build-essential cmake pkg-config
  libsdl1.2-dev libsdl-mixer1.2-dev zlib1g-dev libx11-dev
  # the asset generator draws with cairo and speaks with espeak-ng
  libcairo2-dev fonts-dejavu-core espeak-ng libespeak-ng-dev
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
)

case "${1:-}" in
  play) packages=("${play_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 play|test" >&2; exit 2 ;;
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
