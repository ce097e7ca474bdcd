#!/usr/bin/env bash
# Builds the Debian package from the build folder (cpack -G DEB, into OUTPUT) and checks it:
# the installed files under /usr with the manual pages compressed and a changelog, Depends
# worked out from the shared libraries that accept either SDL 1.2, a maintainer and a
# description, no lintian errors or warnings, and an archive tool that runs when unpacked.
# Usage: debian-package.sh BUILD_FOLDER FILE_LIST OUTPUT
set -euo pipefail

build=$1
file_list=$2
out=$3
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" || { cat "$out/cpack.log"; exit 1; }
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one package, found: ${debs[*]}"; exit 1; }
deb=${debs[0]}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

field() { dpkg-deb -f "$deb" "$1"; }
depends=$(field Depends)
echo "Depends: $depends"
[[ $depends =~ (^|, )libsdl1\.2debian\ \(\>=\ [0-9.]+\)\ \|\ libsdl1\.2-compat-shim(,|$) ]] ||
  fail "Depends does not accept either SDL 1.2"
for library in libsdl-mixer1.2 zlib1g libx11-6 libc6; do
  [[ $depends =~ (^|, )$library[\ ,] || $depends == *", $library" ]] || fail "Depends lacks $library"
done
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "no maintainer with an address: $(field Maintainer)"
[ "$(field Section)" = games ] || fail "the section is not games"
[ "$(field Description | wc -l)" -ge 3 ] || fail "no long description"

# The install tree under /usr; Debian wants manual pages compressed and a changelog.
diff <({ sed -e 's|^|usr/|' -e 's|\(/man[0-9]/.*\)$|\1.gz|' "$file_list"; echo usr/share/doc/feierabendjob/changelog.gz; } | sort) \
     <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./||; /[^/]$/p' | sort) ||
  fail "the package's files differ from $file_list (< wanted only, > packed only)"

lintian_status=0
lintian --fail-on error,warning "$deb" >"$out/lintian.txt" 2>&1 || lintian_status=$?
grep -v "root privileges" "$out/lintian.txt" || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors or warnings"

dpkg-deb -x "$deb" "$out/unpacked"
"$out/unpacked/usr/games/zandorpak" list "$out/unpacked/usr/share/games/feierabendjob/zandor.dat" >"$out/entries.txt" ||
  fail "the packed archive tool cannot list the packed archive"

[ "$failures" -eq 0 ] || { echo "$failures package checks failed"; exit 1; }
echo "package $(basename "$deb") passed: $(wc -l <"$out/entries.txt") archive entries"
