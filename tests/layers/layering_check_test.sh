#!/usr/bin/env bash
# The layering check on a small copy of the tree: it passes while every include points down and
# fails, naming the file, as soon as a lower layer (or a folder inside it) includes a header of
# a higher one, or the browser's SDL 1.2 beneath them all (websdl/) includes any of the game's.
set -euo pipefail
source_tree="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

cp "$source_tree/layers.txt" "$tree/"
mkdir -p "$tree/sprite" "$tree/ui" "$tree/platform" "$tree/websdl"
printf '#include "door.h"\n' > "$tree/websdl/video.cpp"
echo '#pragma once' > "$tree/platform/platform.h"
echo '#pragma once' > "$tree/ui/frame.h"
printf '#include "platform/platform.h"\n' > "$tree/sprite/bob.cpp"
printf '#include "sprite/bob.h"\n#include "ui/frame.h"\n' > "$tree/ui/frame.cpp"
echo '#pragma once' > "$tree/sprite/bob.h"

if ! python3 "$source_tree/scripts/check-layers.py" "$tree" > "$tree/downward.txt"; then
  echo "the check refused includes that only point down:"; cat "$tree/downward.txt"; exit 1
fi

# Each upward include, tried on its own: one at a layer's top, one in a folder inside a layer.
upward_include() {
  local file="$1"
  mkdir -p "$(dirname "$tree/$file")"
  cp "$tree/$file" "$tree/kept" 2>/dev/null || : > "$tree/kept"
  printf '#include "ui/frame.h"\n' >> "$tree/$file"
  if python3 "$source_tree/scripts/check-layers.py" "$tree" > "$tree/upward.txt"; then
    echo "the check let $file include ui/frame.h"; exit 1
  fi
  grep -q "$file: includes ui/frame.h" "$tree/upward.txt" || {
    echo "the check failed without naming the upward include:"; cat "$tree/upward.txt"; exit 1; }
  mv "$tree/kept" "$tree/$file"
}
upward_include sprite/bob.cpp
upward_include platform/web/door.cpp

printf '#include "platform/platform.h"\n' >> "$tree/websdl/video.cpp"
if python3 "$source_tree/scripts/check-layers.py" "$tree" > "$tree/beneath.txt"; then
  echo "the check let websdl/video.cpp include platform/platform.h"; exit 1
fi
grep -q "websdl/video.cpp: includes platform/platform.h from beneath the layers" "$tree/beneath.txt" || {
  echo "the check failed without naming the include from beneath:"; cat "$tree/beneath.txt"; exit 1; }
echo "upward includes caught"
