#!/usr/bin/env bash
# The layering check on a small copy of the tree: it passes while every include points down and
# fails, naming the file, as soon as a lower layer includes a header of a higher one.
set -euo pipefail
source_tree="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

cp "$source_tree/layers.txt" "$tree/"
mkdir -p "$tree/sprite" "$tree/ui" "$tree/shell/platform"
echo '#pragma once' > "$tree/shell/platform/platform.h"
echo '#pragma once' > "$tree/ui/frame.h"
printf '#include "shell/platform/platform.h"\n' > "$tree/sprite/bob.cpp"
printf '#include "sprite/bob.h"\n#include "ui/frame.h"\n' > "$tree/ui/frame.cpp"
echo '#pragma once' > "$tree/sprite/bob.h"

if ! python3 "$source_tree/scripts/check-layers.py" "$tree" > "$tree/downward.txt"; then
  echo "the check refused includes that only point down:"; cat "$tree/downward.txt"; exit 1
fi

printf '#include "ui/frame.h"\n' >> "$tree/sprite/bob.cpp"
if python3 "$source_tree/scripts/check-layers.py" "$tree" > "$tree/upward.txt"; then
  echo "the check let sprite/bob.cpp include ui/frame.h"; exit 1
fi
grep -q "sprite/bob.cpp: includes ui/frame.h" "$tree/upward.txt" || {
  echo "the check failed without naming the upward include:"; cat "$tree/upward.txt"; exit 1; }
echo "upward include caught"
