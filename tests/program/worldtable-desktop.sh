#!/usr/bin/env bash
# The desktop game sending its games to a world table, in a real window under Xvfb:
#  1. with world_table set in the settings file, a game played (and --record'ed) arrives at the
#     real server (feierabendjob-table on SQLite), byte for byte the recorded file (the id is its
#     SHA-256), and is verified with the score the desktop's own check computes;
#  2. with the table down, a game waits in the outbox; the next start sends it;
#  3. against a table that answers no sooner than 10 s, and only once the game has been played
#     (slow-table.py), the game is played during the wait: its recording shows no picture later
#     than a second after the one before, and about the picture rate of the same game of step 1.
# Usage: worldtable-desktop.sh BINARY ARCHIVE TABLE_BINARY OUTPUT_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/xvfb.sh"

binary=$1 archive=$2 table=$3 out=$4
slow_seconds=10
rm -rf "$out"
mkdir -p "$out/run" "$out/config/feierabendjob" "$out/table"
cp "$archive" "$out/run/zandor.dat"
export XDG_CONFIG_HOME="$out/config"
run=$out/run

xvfb= game= server= slow=
cleanup() {
  for process in "$game" "$server" "$slow" "$xvfb"; do
    [ -n "$process" ] && kill "$process" 2>/dev/null || true
  done
}
trap cleanup EXIT
start_xvfb 800x600 "$out/display"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

fail() { echo "$*"; for f in "$out"/*.txt "$out"/table/*.log; do [ -f "$f" ] && { echo "--- $f"; tail -n 20 "$f"; }; done; exit 1; }
# Waits up to $2 tenths of a second for the command $1 to succeed.
wait_until() { for _ in $(seq "$2"); do eval "$1" && return 0; sleep 0.1; done; return 1; }
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
set_table() { printf 'world_table = %s\n' "$1" >"$XDG_CONFIG_HOME/feierabendjob/settings.conf"; }
waiting() { find "$run/outbox" -name '*.rep' 2>/dev/null | wc -l; }

start_game() {  # NAME ARGUMENTS...: the game's output goes to NAME-stdout.txt and NAME-stderr.txt
  local name=$1; shift
  (cd "$run" && exec "$binary" "$@" >"$out/$name-stdout.txt" 2>"$out/$name-stderr.txt") &
  game=$!
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --name "100% Feierabendjob" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && { xdotool windowfocus --sync "$window" 2>/dev/null || true; return 0; }
    kill -0 "$game" 2>/dev/null || fail "the game ($name) ended at its start"
    sleep 0.1
  done
  fail "no game window appeared on $DISPLAY"
}
stop_game() { kill -KILL "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; game=; }
shot() { import -window root "$out/$1.png"; }
# The same short game every time: the easiest level, a walk to the right, Escape.
play_a_game() {  # NAME: screenshots NAME-*.png
  sleep 10                                   # loading, the intro, the menu's reveal
  xdotool type --delay 80 "weltmeister"
  # The pointer may still stand where the last game's click left it: the menu sees a button
  # under it only when it moves there.
  xdotool mousemove --window "$window" 320 240
  sleep 0.2
  xdotool mousemove --window "$window" 150 97   # SCHLAPPSTUFE
  sleep 0.5
  xdotool click 1
  sleep 7
  shot "$1-play"
  xdotool keydown Right; sleep 1.5; xdotool keyup Right
  sleep 1.5
  escaped_at=$(date +%s.%N)
  xdotool keydown Escape; sleep 0.3; xdotool keyup Escape
  sleep 2                                    # the results screen
  shot "$1-results"
}
# The pace of a recorded game: "pictures N span_ms S longest_gap_ms G".
pace_of() { python3 "$here/replay-pace.py" "$1"; }
link_of() { sed -n 's|^Weltrangliste: \(http://[^ ]*/api/games/[0-9a-f]*\)$|\1|p' "$out/$1-stdout.txt" | head -n 1; }

start_table() {  # PORT
  "$table" serve --db "$out/table/games.sqlite" --listen "127.0.0.1:$1" --game "$binary" --archive "$archive" \
    >"$out/table/server.log" 2>&1 &
  server=$!
  wait_until "curl -sf http://127.0.0.1:$1/api/tables >/dev/null" 300 || fail "the world table did not start"
}

# --- 1. A game reaches the real table and is verified there. ------------------------------------
port=$(free_port)
start_table "$port"
set_table "http://127.0.0.1:$port/"
start_game arrives --record game.rep
play_a_game arrives
wait_until '[ -n "$(link_of arrives)" ]' 300 || fail "no line with the game's link"
link=$(link_of arrives)
stop_game
[ "$(grep -c '^Weltrangliste: ' "$out/arrives-stdout.txt")" -eq 1 ] || fail "not one line for the one game"
id=$(sha256sum "$run/game.rep" | cut -d' ' -f1)
[ "$link" = "http://127.0.0.1:$port/api/games/$id" ] || fail "the link $link is not the recorded file's ($id)"
[ "$(waiting)" -eq 0 ] || fail "the game the table took is still in the outbox"
curl -sf "$link/recording" | cmp - "$run/game.rep" || fail "the table's recording is not the game's"
state() { curl -sf "$link" | python3 -c 'import json, sys; g = json.load(sys.stdin); print(g["state"], g.get("score"), g.get("floors"))'; }
wait_until '[ "$(state | cut -d" " -f1)" != queued ]' 600 || fail "the game was never re-played"
read -r verdict table_score table_floors < <(state)
[ "$verdict" = verified ] || fail "the table did not verify the game: $(curl -s "$link")"
(cd "$run" && "$binary" --replay game.rep --check) >"$out/check.txt" || fail "the recorded game does not check out"
grep -qx "score $table_score floors $table_floors level 1" "$out/check.txt" ||
  fail "the table's result ($table_score, $table_floors) is not the check's: $(cat "$out/check.txt")"
echo "sent and verified: $link, score $table_score"
read -r _ baseline_pictures _ baseline_span _ baseline_gap < <(pace_of "$run/game.rep")

# --- 2. The table is down: the game waits in the outbox and goes at the next start. -------------
kill "$server"; wait "$server" 2>/dev/null || true; server=
start_game down
play_a_game down
wait_until 'grep -q "waits in the outbox" "$out/down-stderr.txt"' 300 || fail "no line about the game that waits"
stop_game
[ "$(waiting)" -eq 1 ] || fail "the game did not wait in the outbox: $(ls -la "$run/outbox" 2>&1)"
start_table "$port"
start_game next-start
wait_until '[ -n "$(link_of next-start)" ]' 300 || fail "the waiting game was not sent at the next start"
stop_game
[ "$(waiting)" -eq 0 ] || fail "the game sent at the next start is still in the outbox"
echo "kept while the table was down, sent at the next start: $(link_of next-start)"
kill "$server"; wait "$server" 2>/dev/null || true; server=

# --- 3. A table that takes 10 s to answer does not slow a frame. --------------------------------
coproc SLOW { exec python3 "$here/slow-table.py" "$slow_seconds" "$out/table/slow.log" "$out/table/release"; }
slow=$SLOW_PID
read -r slow_port <&"${SLOW[0]}"
set_table "http://127.0.0.1:$slow_port"
mkdir -p "$run/outbox"
cp "$run/game.rep" "$run/outbox/19990101-000000-00000000.rep"  # sent at the start, answered 10 s later
start_game slow --record slow.rep
play_a_game slow
touch "$out/table/release"
wait_until '[ -s "$out/table/slow.log" ]' 300 || fail "the slow table never answered"
read -r _ _ came _ answered <"$out/table/slow.log"
python3 -c "import sys; sys.exit(0 if $came < $escaped_at - 5 and $escaped_at < $answered else 1)" ||
  fail "the game was not played while the table kept it waiting (came $came, escape $escaped_at, answered $answered)"
wait_until '[ -n "$(link_of slow)" ]' 300 || fail "no line for the game the slow table took"
stop_game
read -r _ pictures _ span _ gap < <(pace_of "$run/slow.rep")
echo "the same game without waiting: $baseline_pictures pictures in $baseline_span ms, at most $baseline_gap ms" \
     "between two; while the table took $slow_seconds s and more to answer: $pictures in $span ms, at most $gap ms"
# A game loop that waited for the table would stand still for the seconds the table held the
# answer; a busy machine shifts the rate of both games alike, but not by half.
[ "$gap" -lt 1000 ] || fail "the game stood still for $gap ms while the table kept it waiting"
python3 -c "import sys; sys.exit(0 if $pictures / $span >= 0.5 * $baseline_pictures / $baseline_span else 1)" ||
  fail "the game showed far fewer pictures a second while it waited for the table"
