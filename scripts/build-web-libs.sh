#!/usr/bin/env bash
# Builds the static WebAssembly libraries the web build of the game links:
# SDL 2, SDL2_mixer (WAV only) and zlib, from Debian's source packages.
#
#   build-web-libs.sh BUILD_DIR
#
# Result: BUILD_DIR/web-deps/prefix/{include,lib}. Sources land in
# BUILD_DIR/web-deps/src, logs in BUILD_DIR/web-deps/logs. Every step leaves a
# stamp naming the versions and options it was built with; a run whose stamps
# all match does nothing.
#
# SDL 2's configure asks some 160 questions of the compiler, each an emcc link
# of seconds: ten minutes on a fresh machine. Their answers for one recipe (SDL
# version, emcc version, options) are kept beside this script in
# sdl2-configure-answers.cmake and handed to CMake up front, which then asks
# none. A configure that had to ask (another recipe) writes its answers to
# BUILD_DIR/web-deps/logs; copying them beside this script keeps them.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi

mkdir -p "$1"
BUILD_DIR=$(cd "$1" && pwd)
DEPS="$BUILD_DIR/web-deps"
SRC="$DEPS/src"
WORK="$DEPS/build"
PREFIX="$DEPS/prefix"
LOGS="$DEPS/logs"
STAMPS="$PREFIX/stamps"
APTDIR="$DEPS/apt"
JOBS=$(nproc 2>/dev/null || echo 2)

# Versions of Debian bookworm's source packages. zlib is pinned to the
# release's own version: the security archive lacks the newer one's sources.
SDL2_PKG=libsdl2
SDL2_VER=2.26.5+dfsg-1
MIXER_PKG=libsdl2-mixer
MIXER_VER=2.6.2+dfsg-2
ZLIB_PKG=zlib
ZLIB_VER=1:1.2.13.dfsg-1

# zlib is built by its own configure script with these flags; SDL 2 and
# SDL2_mixer get -O3 from CMake's Release type. (CMAKE_C_FLAGS stay empty: they
# would also apply to the configure checks' links, which -O2 makes slower.)
COMMON_CFLAGS="-O2"

# Everything of SDL the game does not use is switched off; that also keeps
# the configure step (every check is an emcc compile and link) short.
SDL2_OPTS=(
  -DCMAKE_BUILD_TYPE=Release
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_STATIC_PIC=OFF -DSDL_TEST=OFF
  -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_INSTALL_TESTS=OFF
  -DSDL_ATOMIC=ON -DSDL_AUDIO=ON -DSDL_VIDEO=ON -DSDL_RENDER=OFF
  -DSDL_EVENTS=ON -DSDL_TIMERS=ON -DSDL_FILE=ON -DSDL_CPUINFO=ON
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF
  -DSDL_POWER=OFF -DSDL_THREADS=OFF -DSDL_LOADSO=OFF -DSDL_FILESYSTEM=OFF
  -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_ASSEMBLY=OFF -DSDL_DLOPEN=OFF
  -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF -DSDL_OFFSCREEN=OFF
  -DSDL_DUMMYVIDEO=ON -DSDL_DUMMYAUDIO=ON -DSDL_DISKAUDIO=OFF
  -DSDL_CCACHE=OFF -DSDL_WERROR=OFF
)
MIXER_OPTS=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=
)
ZLIB_OPTS="--static"

log() { echo "[web-libs] $*"; }

# Runs a command with its output in a log file; on failure shows the tail.
run() {
  local name=$1; shift
  local logfile="$LOGS/$name.log"
  if ! "$@" >>"$logfile" 2>&1; then
    echo "[web-libs] FAILED: $name (log: $logfile)" >&2
    tail -n 40 "$logfile" >&2
    exit 1
  fi
}

# A step is done when its stamp names the same recipe and its library is there.
declare -A PRODUCT=([zlib]=libz.a [sdl2]=libSDL2.a [sdl2-mixer]=libSDL2_mixer.a)
stamp_matches() {
  [ -f "$STAMPS/$1" ] && [ "$(cat "$STAMPS/$1")" = "$2" ] && [ -f "$PREFIX/lib/${PRODUCT[$1]}" ]
}
write_stamp() { mkdir -p "$STAMPS"; printf '%s' "$2" >"$STAMPS/$1"; }

mkdir -p "$SRC" "$WORK" "$PREFIX" "$LOGS"

# Tools. Debian's emscripten links offline against its prebuilt system
# libraries; emcc's own ports would try to download and fail.
need=()
command -v emcc >/dev/null 2>&1 || need+=(emscripten)
command -v cmake >/dev/null 2>&1 || need+=(cmake)
command -v make >/dev/null 2>&1 || need+=(make)
command -v dpkg-source >/dev/null 2>&1 || need+=(dpkg-dev)
[ -f /usr/share/keyrings/debian-archive-keyring.gpg ] || need+=(debian-archive-keyring)
if [ ${#need[@]} -gt 0 ]; then
  log "installing ${need[*]}"
  run apt-install apt-get update
  run apt-install env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi
# sed reads all of emcc's output: a head that stops early would end emcc with SIGPIPE now and
# then, and pipefail would end this script without a word.
EMCC_VER=$(emcc --version 2>/dev/null | sed -n '1s/.* \([0-9][0-9.]*\).*/\1/p')
export EMCC_SKIP_SANITY_CHECK=1
# emcc's JavaScript optimiser needs Debian's acorn, which node only finds here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Stamp texts: a change of version, option or compiler rebuilds that part.
SDL2_STAMP="$SDL2_PKG $SDL2_VER emcc $EMCC_VER opts ${SDL2_OPTS[*]}"
MIXER_STAMP="$MIXER_PKG $MIXER_VER on [$SDL2_STAMP] emcc $EMCC_VER opts ${MIXER_OPTS[*]}"
ZLIB_STAMP="$ZLIB_PKG $ZLIB_VER emcc $EMCC_VER cflags $COMMON_CFLAGS opts $ZLIB_OPTS checks-linked"

ANSWERS="$(cd "$(dirname "$0")" && pwd)/sdl2-configure-answers.cmake"

# The kept answers count only for the recipe named on their first line.
answers_match() {
  [ -f "$ANSWERS" ] && [ "$(sed -n '1s/^# recipe: //p' "$ANSWERS")" = "$SDL2_STAMP" ]
}

# record_answers CMAKE_CACHE OUT: the answers a configure found, as a CMake initial cache.
record_answers() {
  {
    echo "# recipe: $SDL2_STAMP"
    echo "# What SDL 2's configure found out about emcc for this recipe, written by"
    echo "# build-web-libs.sh from a configure that asked; given to CMake with -C."
    grep -E '^(HAVE_[A-Z0-9_]+|LIBC_IS_GLIBC|STDC_HEADERS):INTERNAL=' "$1" |
      sed -E 's/^([A-Z0-9_]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
  } >"$2"
}

# Configure checks are emcc links: if linking fails for another reason (say
# node missing acorn), every check silently answers "no" and the libraries
# come out wrong. So first make sure a plain link works.
toolchain_check() {
  local dir="$WORK/toolchain-check"
  mkdir -p "$dir"
  printf '#include <stdio.h>\nint main(void){char b[8];return snprintf(b,8,"%%d",1)!=1;}\n' >"$dir/t.c"
  if ! emcc -O2 "$dir/t.c" -o "$dir/t.js" >"$LOGS/toolchain.log" 2>&1; then
    echo "[web-libs] FAILED: emcc cannot link a test program (log: $LOGS/toolchain.log)" >&2
    tail -n 20 "$LOGS/toolchain.log" >&2
    exit 1
  fi
}

if stamp_matches sdl2 "$SDL2_STAMP" && stamp_matches sdl2-mixer "$MIXER_STAMP" &&
   stamp_matches zlib "$ZLIB_STAMP"; then
  log "up to date: $PREFIX"
  exit 0
fi

toolchain_check

# --- Sources --------------------------------------------------------------
# A private apt configuration in BUILD_DIR: its own sources list with the
# deb-src entry and its own state and cache, so the system's apt is untouched.
mirror=$(grep -h -E '^(URIs:|deb )' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
           /etc/apt/sources.list.d/*.sources 2>/dev/null |
         grep -o -E 'https?://[^ ]*/debian/?( |$)' | head -n1 | tr -d ' ' || true)
mirror=${mirror:-http://deb.debian.org/debian}
APT_OPTS=(
  -o "Dir::Etc::sourcelist=$APTDIR/sources.list"
  -o "Dir::Etc::sourceparts=-"
  -o "Dir::State=$APTDIR/state"
  -o "Dir::State::status=/var/lib/dpkg/status"
  -o "Dir::Cache=$APTDIR/cache"
  -o "APT::Sandbox::User=root"
  -o "Debug::NoLocking=1"
)
apt_ready=0
apt_prepare() {
  [ $apt_ready = 1 ] && return
  mkdir -p "$APTDIR/state/lists/partial" "$APTDIR/cache/archives/partial"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main" \
    >"$APTDIR/sources.list"
  log "apt-get update (private sources list, $mirror)"
  run apt-update apt-get "${APT_OPTS[@]}" update
  apt_ready=1
}

# fetch PKG VERSION -> prints the unpacked source directory
fetch() {
  local pkg=$1 ver=$2 upstream dir
  upstream=${ver#*:}; upstream=${upstream%-*}
  dir="$SRC/$pkg-$upstream"
  if [ ! -f "$SRC/.fetched-$pkg-$upstream" ]; then
    apt_prepare
    log "fetching $pkg $ver"
    rm -rf "$dir"
    (cd "$SRC" && run "source-$pkg" apt-get "${APT_OPTS[@]}" source -q "$pkg=$ver")
    [ -d "$dir" ] || { echo "[web-libs] $pkg: expected $dir after apt-get source" >&2; exit 1; }
    touch "$SRC/.fetched-$pkg-$upstream"
  fi
  FETCHED=$dir
}

# --- zlib -------------------------------------------------------------------
if ! stamp_matches zlib "$ZLIB_STAMP"; then
  fetch "$ZLIB_PKG" "$ZLIB_VER"; src=$FETCHED
  log "building zlib"
  rm -rf "$WORK/zlib" && cp -a "$src" "$WORK/zlib"
  rm -f "$LOGS/zlib.log"
  (cd "$WORK/zlib" &&
    run zlib env CFLAGS="$COMMON_CFLAGS" emconfigure ./configure $ZLIB_OPTS --prefix="$PREFIX" &&
    run zlib emmake make -j"$JOBS" libz.a &&
    run zlib emmake make install)
  [ -f "$PREFIX/lib/libz.a" ] || { echo "[web-libs] zlib: libz.a missing" >&2; exit 1; }
  if grep -q -- '-DNO_vsnprintf' "$LOGS/zlib.log"; then
    echo "[web-libs] zlib: configure found no vsnprintf, its link checks failed (log: $LOGS/zlib.log)" >&2
    exit 1
  fi
  write_stamp zlib "$ZLIB_STAMP"
fi

# --- SDL 2 ------------------------------------------------------------------
if ! stamp_matches sdl2 "$SDL2_STAMP"; then
  fetch "$SDL2_PKG" "$SDL2_VER"; src=$FETCHED
  answers=()
  if answers_match; then
    answers=(-C "$ANSWERS")
    log "configuring SDL 2 with the kept answers"
  else
    log "configuring SDL 2 (takes minutes: every check is an emcc link)"
  fi
  rm -rf "$WORK/sdl2" && mkdir -p "$WORK/sdl2"
  rm -f "$LOGS/sdl2.log"
  t0=$SECONDS
  run sdl2 emcmake cmake "${answers[@]}" -S "$src" -B "$WORK/sdl2" -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    "${SDL2_OPTS[@]}"
  if [ ${#answers[@]} -eq 0 ]; then
    record_answers "$WORK/sdl2/CMakeCache.txt" "$LOGS/sdl2-configure-answers.cmake"
    log "its answers: $LOGS/sdl2-configure-answers.cmake (kept beside this script, they spare the questions)"
  fi
  log "building SDL 2 (configure took $((SECONDS - t0)) s)"
  t0=$SECONDS
  run sdl2 emmake cmake --build "$WORK/sdl2" -j "$JOBS"
  run sdl2 cmake --install "$WORK/sdl2"
  log "SDL 2 built in $((SECONDS - t0)) s"
  rm -f "$STAMPS/sdl2-mixer"
  write_stamp sdl2 "$SDL2_STAMP"
fi

# --- SDL2_mixer ---------------------------------------------------------------
if ! stamp_matches sdl2-mixer "$MIXER_STAMP"; then
  fetch "$MIXER_PKG" "$MIXER_VER"; src=$FETCHED
  log "building SDL2_mixer (WAV only)"
  rm -rf "$WORK/sdl2-mixer" && mkdir -p "$WORK/sdl2-mixer"
  rm -f "$LOGS/sdl2-mixer.log"
  t0=$SECONDS
  run sdl2-mixer emcmake cmake -S "$src" -B "$WORK/sdl2-mixer" -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" \
    "${MIXER_OPTS[@]}"
  run sdl2-mixer emmake cmake --build "$WORK/sdl2-mixer" -j "$JOBS"
  run sdl2-mixer cmake --install "$WORK/sdl2-mixer"
  log "SDL2_mixer built in $((SECONDS - t0)) s"
  write_stamp sdl2-mixer "$MIXER_STAMP"
fi

for f in libSDL2.a libSDL2_mixer.a libz.a; do
  [ -f "$PREFIX/lib/$f" ] || { echo "[web-libs] missing $PREFIX/lib/$f" >&2; exit 1; }
done
log "done: $PREFIX"
