#!/usr/bin/env bash
# Makes sure every Debian package the game, its asset generator and its tests need is installed.
# As root it installs what is missing; otherwise it prints the one apt-get line to run.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl1.2-dev libsdl-mixer1.2-dev zlib1g-dev libx11-dev
  libcairo2-dev fonts-dejavu-core espeak-ng libespeak-ng-dev
  libgtest-dev libbenchmark-dev clang
  xvfb x11-utils xdotool imagemagick sox python3
  # checks of the installed game and its Debian package
  desktop-file-utils appstream lintian man-db groff-base dpkg-dev file fakeroot
  # SDL 2, under sdl12-compat in the play-through on that SDL 1.2; harmless beside SDL 1.2
  libsdl2-2.0-0
)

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
