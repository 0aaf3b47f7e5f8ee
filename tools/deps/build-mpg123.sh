#!/usr/bin/env bash
# Builds static libmpg123 (the library only: no programs, no libout123) for
# both Windows targets from Debian's mpg123 source
# package: out/deps/x86_64 and out/deps/i686 (include/ and lib/ each).
# Skips a target whose out/deps/<target>/lib/libmpg123.a already exists.
# Usage: tools/deps/build-mpg123.sh [x86_64] [i686]   (default: both)
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
deps="$top/out/deps"
source "$top/tools/deps/debian-source.sh"
todo=($(targets_without "build-mpg123.sh" "$deps" libmpg123.a "$@")) || exit 2
[ ${#todo[@]} -eq 0 ] && exit 0
src_root="$deps/src"
src="$src_root/mpg123"
if [ ! -x "$src/configure" ]; then
  rm -f "$src/.unpacked"
  debian_source mpg123 "$src_root" || { echo "build-mpg123.sh: no mpg123 source" >&2; exit 1; }
fi

for t in "${todo[@]}"; do
  case $t in x86_64) cpu=x86-64;; i686) cpu=x86;; esac
  echo "== libmpg123 for $t-w64-mingw32"
  build="$deps/build-$t"
  rm -rf "$build" && mkdir -p "$build"
  log="$build/build.log"
  if ! (cd "$build" &&
        "$src/configure" --host="$t-w64-mingw32" --prefix="$deps/$t" \
          --enable-static --disable-shared --enable-modules=no --with-cpu="$cpu" \
          --with-audio=win32 --with-default-audio=win32 --enable-network=no &&
        make -j2 src/libmpg123/libmpg123.la &&
        mkdir -p "$deps/$t/include" "$deps/$t/lib" &&
        cp src/libmpg123/mpg123.h "$src/src/libmpg123/fmt123.h" "$deps/$t/include/" &&
        cp src/libmpg123/.libs/libmpg123.a "$deps/$t/lib/") >"$log" 2>&1; then
    tail -30 "$log" >&2
    echo "build-mpg123.sh: building libmpg123 for $t failed (log: $log)" >&2
    exit 1
  fi
  [ -f "$deps/$t/lib/libmpg123.a" ] || { echo "build-mpg123.sh: no libmpg123.a for $t" >&2; exit 1; }
done
