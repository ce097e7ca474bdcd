#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) and runs each for a while.
# Usage: fuzz/run-fuzzers.sh [target...]   (targets: archive highscores replay; default: all)
# FUZZ_SECONDS sets the running time per target, FUZZ_BUILD_DIR where binaries and findings go.
# Exits non-zero when a target crashes or a sanitizer reports; the input is kept as crash-*.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${FUZZ_BUILD_DIR:-$root/build/fuzz}"
seconds="${FUZZ_SECONDS:-30}"
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(archive highscores replay)

flags=(-std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I"$root")
sdl_flags=($(pkg-config --cflags sdl))

build() {
  case "$1" in
    archive) clang++ "${flags[@]}" "$root/fuzz/archive_fuzzer.cpp" "$root/assets/archive.cpp" -lz -o "$out/archive_fuzzer" ;;
    highscores) clang++ "${flags[@]}" "${sdl_flags[@]}" "$root/fuzz/highscores_fuzzer.cpp" "$root/ui/highscores.cpp" -o "$out/highscores_fuzzer" ;;
    replay) clang++ "${flags[@]}" "${sdl_flags[@]}" "$root/fuzz/replay_fuzzer.cpp" "$root/shell/platform/replayfile.cpp" \
              "$root/shell/platform/inputtape.cpp" -lz -o "$out/replay_fuzzer" ;;
    *) echo "unknown fuzz target: $1" >&2; exit 2 ;;
  esac
}

# A score file is 388 bytes; start at full length so the tables are reached at once.
max_len() { case "$1" in highscores) echo 400 ;; *) echo 4096 ;; esac; }

# Archive fields are stored scrambled: byte i of a field holds (i - value + 0xA7) mod 256.
scrambled_byte() { printf "\\x$(printf %02x $(( ($1 - $2 + 0xA7) & 0xFF )))"; }
scrambled_length() { for i in 0 1 2 3; do scrambled_byte "$i" $(( ($1 >> (8 * i)) & 0xFF )); done; }
scrambled_text() {  # the text and its zero byte
  local text="$1" i
  for ((i = 0; i < ${#text}; i++)); do scrambled_byte "$i" "$(printf %d "'${text:i:1}")"; done
  scrambled_byte "${#text}" 0
}
archive_entry() { scrambled_length $(( ${#1} + 1 )); scrambled_text "$1"; scrambled_length $(( ${#2} + 1 )); scrambled_text "$2"; }

# Seeds: a small valid archive (the leading byte 0 asks for the plain stream), score files
# with empty and with unterminated names (a leading odd byte gets the checksum mended), and the
# golden replays.
write_seeds() {
  case "$1" in
    archive) { printf '\0'; archive_entry intro.bmp BM; archive_entry a xyz; archive_entry zboese00.bmp data; } \
               >"$out/corpus-archive/seed-valid" ;;
    highscores)
      { printf 'SAHI\0\0\0\0'; head -c 380 /dev/zero; } >"$out/corpus-highscores/seed-empty-names"
      { printf 'SAHI\0\0\0\0'; head -c 380 /dev/zero | tr '\0' 'A'; } >"$out/corpus-highscores/seed-unterminated" ;;
    replay) for golden in "$root"/tests/golden/*.rep; do cp "$golden" "$out/corpus-replay/seed-$(basename "$golden")"; done ;;
  esac
}

mkdir -p "$out"
for target in "${targets[@]}"; do
  build "$target"
  mkdir -p "$out/corpus-$target"
  write_seeds "$target"
  (cd "$out" && ./"${target}_fuzzer" -max_total_time="$seconds" -max_len="$(max_len "$target")" -len_control=0 -artifact_prefix="$out/crash-$target-" \
     -print_final_stats=1 "$out/corpus-$target")
done
