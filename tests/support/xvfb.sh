# Sourced by the tests that play in a real X window. start_xvfb SIZE FILE starts an Xvfb screen
# of SIZE (e.g. 800x600) at 24 bits, sets xvfb to its process id, exports DISPLAY and returns
# once the server answers (non-zero, with a line, when it never does). Xvfb picks a free display
# itself and writes its number into FILE, so servers starting side by side never race for one;
# -noreset keeps it up when its last client (the readiness probe) leaves, since a game
# connecting during a reset is refused. A busy machine can take a while to bring it up.
start_xvfb() {
  local size=$1 display_file=$2
  Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 300); do [ -s "$display_file" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n 1 "$display_file")"
  for _ in $(seq 300); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb did not come up on $DISPLAY"
  return 1
}
