#!/usr/bin/env bash
# The golden games checked by the web build under node, without a browser: the --check path
# compiled for the web must print the very line the desktop binary prints for each of them.
# Each game is checked in the folder whose archive the desktop accepts it with (the test
# archive or the generated one).
# Usage: golden-under-node.sh WEB_BUILD GOLDEN_DIR TEST_ARCHIVE_WRITER ZANDOR_DAT DESKTOP_BINARY OUT
set -euo pipefail
web=$1 golden=$2 writer=$3 generated=$4 desktop=$5 out=$6
rm -rf "$out"
mkdir -p "$out/test-archive" "$out/generated-archive"
"$writer" "$out/test-archive"
cp "$generated" "$out/generated-archive/zandor.dat"

status=0 checked=0
for replay in "$golden"/*.rep; do
  name=$(basename "$replay")
  folder=
  for candidate in "$out/test-archive" "$out/generated-archive"; do
    cp "$replay" "$candidate/$name"
    if (cd "$candidate" && "$desktop" --replay "$name" --check >"$name.desktop" 2>"$name.desktop-err"); then
      folder=$candidate
      break
    fi
  done
  [ -n "$folder" ] || { echo "$name: the desktop build accepts it with neither archive"; status=1; continue; }
  if ! (cd "$folder" && NODE_PATH=/usr/share/nodejs node --no-experimental-fetch "$web/feierabendjob.js" \
          --replay "$name" --check >"$name.web" 2>"$name.web-err"); then
    echo "$name: the web build's check failed: $(cat "$folder/$name.web-err")"
    status=1
  elif ! cmp -s "$folder/$name.desktop" "$folder/$name.web"; then
    echo "$name: desktop '$(cat "$folder/$name.desktop")', web '$(cat "$folder/$name.web")'"
    status=1
  else
    echo "$name: $(cat "$folder/$name.web") (desktop and web alike)"
    checked=$((checked + 1))
  fi
done
[ "$checked" -gt 0 ] || { echo "no golden game found in $golden"; exit 1; }
exit "$status"
