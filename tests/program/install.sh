#!/usr/bin/env bash
# Installs the game from the build folder into a fresh prefix and moves the installed tree
# elsewhere, as a packager or a user might; what is installed must still be complete and valid
# there: every file in its place, icons of the sizes their folders promise, a desktop entry,
# AppStream metadata and manual pages that their validators accept, and an archive tool whose
# --help matches its manual page. Leaves the moved tree in OUTPUT/moved for the play-through.
# Usage: install.sh BUILD_FOLDER FILE_LIST OUTPUT
set -euo pipefail

build=$1
file_list=$2
out=$3
rm -rf "$out"
mkdir -p "$out"
cmake --install "$build" --prefix "$out/installed" >"$out/install.log"
mv "$out/installed" "$out/moved"
tree=$out/moved
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Exactly the listed files, nothing missing and nothing stray.
diff <(sort "$file_list") <(cd "$tree" && find . -type f -printf '%P\n' | sort) ||
  fail "the installed files differ from $file_list (< listed only, > installed only)"

# Nothing installed refers to the place it was installed to.
if grep -rIl --fixed-strings "$out/installed" "$tree"; then fail "the files above name the install prefix"; fi

for program in games/feierabendjob games/zandorpak lib/games/feierabendjob/feierabendjob; do
  [ -x "$tree/$program" ] || fail "$program is not executable"
done

for icon in "$tree"/share/icons/hicolor/*/apps/*.png; do
  side=$(basename "$(dirname "$(dirname "$icon")")")
  file -b "$icon" | grep -q "^PNG image data, ${side/x/ x }," || fail "$icon is not a ${side} PNG: $(file -b "$icon")"
done

desktop-file-validate "$tree"/share/applications/*.desktop || fail "desktop-file-validate refused the desktop entry"
grep -q '^Categories=Game;ArcadeGame;$' "$tree"/share/applications/*.desktop || fail "the desktop entry is not in Game;ArcadeGame;"
appstreamcli validate --no-net --pedantic "$tree"/share/metainfo/*.metainfo.xml || fail "appstreamcli refused the metadata"
# The tree check also pairs the metadata with its desktop entry and icons.
appstreamcli validate-tree --no-net "$tree" || fail "appstreamcli refused the installed tree"

for page in "$tree"/share/man/man6/*.6; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page renders with warnings: $warnings"
done

# The commands of zandorpak --help are the synopsis of its manual page, word for word.
diff <("$tree/games/zandorpak" --help | sed -n 's/^\(usage:\)\? *\(zandorpak .*\)$/\2/p') \
     <(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$tree/share/man/man6/zandorpak.6" 2>/dev/null |
       sed -n '/^SYNOPSIS/,/^DESCRIPTION/s/^ *\(zandorpak .*\)$/\1/p') ||
  fail "zandorpak --help and its manual page list different commands"

[ "$failures" -eq 0 ] || { echo "$failures installation checks failed"; exit 1; }
echo "installed and moved: $(find "$tree" -type f | wc -l) files in $tree"
