#!/usr/bin/env bash
# The installed launcher, with a stand-in for the game that tells where it was started and
# which archive it finds there: the per-user folder follows XDG_DATA_HOME as the XDG rules say,
# the archive there is the installed one (also after an older copy, and after the installed
# tree moved), the launcher works when reached through a link, and a missing archive is
# reported before anything starts.
# Usage: launcher.sh INSTALLED_TREE OUTPUT
set -euo pipefail

out=$2
rm -rf "$out"
mkdir -p "$out"
cp -a "$1" "$out/tree"
tree=$out/tree
archive=$tree/share/games/feierabendjob/zandor.dat
cat >"$tree/lib/games/feierabendjob/feierabendjob" <<'GAME'
#!/bin/sh
echo "$PWD $(readlink -f zandor.dat)"
GAME
export HOME=$out/home
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect NAME FOLDER ARCHIVE COMMAND...: the game ran in FOLDER and found ARCHIVE there.
expect() {
  local name=$1 folder=$2 wanted=$3
  shift 3
  local seen
  seen=$(cd "$out" && "$@" 2>&1) || { fail "$name: the launcher failed: $seen"; return; }
  [ "$seen" = "$folder $wanted" ] || fail "$name: expected '$folder $wanted', saw '$seen'"
}

launcher=$tree/games/feierabendjob
expect "XDG_DATA_HOME set" "$out/xdg/feierabendjob" "$archive" env XDG_DATA_HOME="$out/xdg" "$launcher"
expect "XDG_DATA_HOME unset" "$HOME/.local/share/feierabendjob" "$archive" env -u XDG_DATA_HOME "$launcher"
expect "XDG_DATA_HOME empty" "$HOME/.local/share/feierabendjob" "$archive" env XDG_DATA_HOME= "$launcher"
expect "XDG_DATA_HOME relative" "$HOME/.local/share/feierabendjob" "$archive" env XDG_DATA_HOME=data "$launcher"

mkdir -p "$out/old/feierabendjob"
echo "an archive copied by an older version" >"$out/old/feierabendjob/zandor.dat"
expect "an old copy in the folder" "$out/old/feierabendjob" "$archive" env XDG_DATA_HOME="$out/old" "$launcher"

mkdir -p "$out/bin"
ln -s "$launcher" "$out/bin/feierabendjob"
expect "started through a link" "$out/xdg/feierabendjob" "$archive" env XDG_DATA_HOME="$out/xdg" "$out/bin/feierabendjob"

mv "$tree" "$out/elsewhere"
expect "the installed tree moved" "$out/xdg/feierabendjob" "$out/elsewhere/share/games/feierabendjob/zandor.dat" \
  env XDG_DATA_HOME="$out/xdg" "$out/elsewhere/games/feierabendjob"

rm "$out/elsewhere/share/games/feierabendjob/zandor.dat"
if said=$(env XDG_DATA_HOME="$out/none" "$out/elsewhere/games/feierabendjob" 2>&1); then
  fail "no archive: the launcher started the game: $said"
fi
[[ $said == *"archive is missing"* ]] || fail "no archive: the launcher did not say so: $said"
[ ! -e "$out/none" ] || fail "no archive: the launcher made the per-user folder anyway"

[ "$failures" -eq 0 ] || { echo "$failures launcher checks failed"; exit 1; }
echo "launcher checks passed"
