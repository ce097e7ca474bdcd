#!/usr/bin/env bash
# scenesnap's frame at five fixed settings, drawn by the desktop build and by the web build under
# node: the two BMP files (the screen as the Print key saves it) must be the same to the byte.
# A difference is reported with the number of pixels that differ; both files stay in OUT.
# Usage: scenesnap-frames.sh DESKTOP_SCENESNAP WEB_BUILD ZANDOR_DAT OUT
set -euo pipefail
desktop=$1 web=$2 archive=$3 out=$4
rm -rf "$out"
mkdir -p "$out"
cp "$archive" "$out/zandor.dat"

settings=(
  "--camera 440 --clock 330 --floors 6 --visitors --hud"
  "--camera 0 --clock 0 --floors 3"
  "--camera 1200 --clock 600 --floors 10 --visitors --hud"
  "--camera 2560 --clock 700 --floors 9 --visitors --hud"
  "--camera 880 --clock 200 --floors 1 --hud"
)

status=0 index=0
for setting in "${settings[@]}"; do
  index=$((index + 1))
  # shellcheck disable=SC2086  # a setting is a row of options
  (cd "$out" && "$desktop" ./ "desktop-$index.bmp" $setting && \
    NODE_PATH=/usr/share/nodejs node --no-experimental-fetch "$web/scenesnap.js" ./ "web-$index.bmp" $setting) ||
    { echo "frame $index ($setting): not drawn"; status=1; continue; }
  if cmp -s "$out/desktop-$index.bmp" "$out/web-$index.bmp"; then
    echo "frame $index ($setting): identical"
  else
    python3 - "$out/desktop-$index.bmp" "$out/web-$index.bmp" "$setting" <<'PY'
import sys
a, b = (open(path, "rb").read() for path in sys.argv[1:3])
offset = int.from_bytes(a[10:14], "little")
differing = sum(1 for i in range(offset, min(len(a), len(b)), 3) if a[i:i + 3] != b[i:i + 3])
print(f"frame ({sys.argv[3]}): {differing} pixels differ (headers {'alike' if a[:offset] == b[:offset] else 'differ'})")
PY
    status=1
  fi
done
exit "$status"
