#!/usr/bin/env bash
# Plays the game through on sdl12-compat, the SDL 1.2 on top of SDL 2 that current
# distributions ship in place of the classic library. Debian's libsdl1.2-compat is fetched
# (not installed over the system's SDL) and unpacked into COMPAT_FOLDER once; the same binary
# then runs on it through LD_LIBRARY_PATH, in the play-through or in another script of this
# folder that takes the same arguments (bigscreen.sh).
# Usage: sdlcompat.sh BINARY ARCHIVE OUTPUT_FOLDER COMPAT_FOLDER [SCRIPT]
set -euo pipefail

binary=$1
archive=$2
out=$3
compat=$4
script=${5:-playthrough.sh}

unpacked_library() { find "$compat/root" -name 'libSDL-1.2.so.0' 2>/dev/null | head -n 1 || true; }

library=$(unpacked_library)
if [ -z "$library" ]; then
  rm -rf "$compat"
  mkdir -p "$compat"
  (cd "$compat" && apt-get download libsdl1.2-compat) >"$compat/download.log" 2>&1 ||
    { cat "$compat/download.log"; echo "could not fetch libsdl1.2-compat"; exit 1; }
  dpkg -x "$compat"/libsdl1.2-compat_*.deb "$compat/root"
  library=$(unpacked_library)
  [ -n "$library" ] || { echo "libsdl1.2-compat holds no libSDL-1.2.so.0"; exit 1; }
fi
echo "playing on $(readlink -f "$library")"
PLAYTHROUGH_LIBRARY_PATH=$(dirname "$library") exec "$(dirname "$0")/$script" "$binary" "$archive" "$out"
