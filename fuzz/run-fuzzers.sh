#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) and runs each in turn.
# Usage: fuzz/run-fuzzers.sh [--build-only | --run-only] [target...]
#   targets: archive highscores scene replay (default: all of them)
# FUZZ_SECONDS sets the running time per target (default 30), FUZZ_RUNS a number of runs instead;
# FUZZ_BUILD_DIR is where the clang build, the growing corpora and any findings go.
# The seeds and every input that once crashed a target lie in fuzz/corpus/TARGET and run first.
# Exits non-zero when a target crashes, hangs or a sanitizer reports; the input is kept as crash-*.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${FUZZ_BUILD_DIR:-$root/build/fuzz}"
all_targets=(archive highscores scene replay)

build=1 run=1
case "${1:-}" in
  --build-only) run=0; shift ;;
  --run-only) build=0; shift ;;
esac
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
for target in "${targets[@]}"; do
  [[ " ${all_targets[*]} " == *" $target "* ]] || { echo "unknown fuzz target: $target" >&2; exit 2; }
done

build_targets() {
  cmake -S "$root" -B "$out/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFEIERABEND_FUZZ=ON \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
  cmake --build "$out/build" -j2 --target "${targets[@]/%/_fuzzer}"
}

# A score file is 388 bytes, a replay some kilobytes, a scene seed some tens of kilobytes: every
# input may have its full length from the start.
max_len() { case "$1" in highscores) echo 400 ;; archive) echo 4096 ;; replay) echo 16384 ;; scene) echo 131072 ;; esac; }

run_target() {
  local target=$1 limit
  if [ -n "${FUZZ_RUNS:-}" ]; then limit=-runs=$FUZZ_RUNS; else limit=-max_total_time=${FUZZ_SECONDS:-30}; fi
  local options=("$limit" -max_len="$(max_len "$target")" -len_control=0 -timeout=10 -rss_limit_mb=2048
                 -artifact_prefix="$out/crash-$target-" -print_final_stats=1)
  if [ -f "$root/fuzz/$target.dict" ]; then options+=(-dict="$root/fuzz/$target.dict"); fi
  # The game reports every entry it cannot load on standard error: thousands of lines a minute.
  # libFuzzer and the sanitizers keep writing to a copy of it.
  if [ "$target" = scene ]; then options+=(-close_fd_mask=2); fi
  mkdir -p "$out/corpus-$target"
  local seeds=("$root/fuzz/corpus/$target")
  # The golden replays of the tests are the replay target's seeds.
  if [ "$target" = replay ]; then seeds=("$root/tests/program/golden"); fi
  "$out/build/fuzz/${target}_fuzzer" "${options[@]}" "$out/corpus-$target" "${seeds[@]}"
}

mkdir -p "$out"
if [ "$build" -eq 1 ]; then build_targets; fi
if [ "$run" -eq 1 ]; then
  for target in "${targets[@]}"; do run_target "$target"; done
fi
