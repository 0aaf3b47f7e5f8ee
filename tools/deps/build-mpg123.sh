#!/usr/bin/env bash
# Builds static libmpg123 (the library only: no programs, no libout123) for
# both Windows targets from Debian's mpg123 source
# package: out/deps/x86_64 and out/deps/i686 (include/ and lib/ each).
# Skips a target whose out/deps/<target>/lib/libmpg123.a already exists,
# built as this script builds it (lib/libmpg123.config says how).
# Usage: tools/deps/build-mpg123.sh [x86_64] [i686]   (default: both)
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
deps="$top/out/deps"
source "$top/tools/deps/debian-source.sh"
# How each target is configured. The 32-bit library decodes as the 64-bit
# one and Debian's mpg123 do, sample for sample: with the SSE decoder only,
# and its C code doing float arithmetic in SSE registers, not the x87's
# wider ones (which round differently).
cpu_of() { case $1 in x86_64) echo x86-64;; i686) echo sse;; esac; }
cflags_of() { case $1 in i686) echo "-msse2 -mfpmath=sse";; esac; }
configuration() { echo "--with-cpu=$(cpu_of "$1") CFLAGS=$(cflags_of "$1")"; }
todo=($(targets_without "build-mpg123.sh" "$deps" libmpg123.a "$@")) || exit 2
for t in ${@:-x86_64 i686}; do
  [ -f "$deps/$t/lib/libmpg123.a" ] && [ "$(cat "$deps/$t/lib/libmpg123.config" 2>/dev/null)" != "$(configuration "$t")" ] &&
    todo+=("$t")
done
[ ${#todo[@]} -eq 0 ] && exit 0
src_root="$deps/src"
src="$src_root/mpg123"
if [ ! -x "$src/configure" ]; then
  rm -f "$src/.unpacked"
  debian_source mpg123 "$src_root" || { echo "build-mpg123.sh: no mpg123 source" >&2; exit 1; }
fi

for t in "${todo[@]}"; do
  cpu=$(cpu_of "$t") cflags=$(cflags_of "$t")
  echo "== libmpg123 for $t-w64-mingw32"
  build="$deps/build-$t"
  rm -rf "$build" && mkdir -p "$build"
  log="$build/build.log"
  if ! (cd "$build" &&
        "$src/configure" --host="$t-w64-mingw32" --prefix="$deps/$t" \
          --enable-static --disable-shared --enable-modules=no --with-cpu="$cpu" \
          --with-audio=win32 --with-default-audio=win32 --enable-network=no ${cflags:+CFLAGS="$cflags"} &&
        make -j2 src/libmpg123/libmpg123.la &&
        mkdir -p "$deps/$t/include" "$deps/$t/lib" &&
        cp src/libmpg123/mpg123.h "$src/src/libmpg123/fmt123.h" "$deps/$t/include/" &&
        cp src/libmpg123/.libs/libmpg123.a "$deps/$t/lib/") >"$log" 2>&1; then
    tail -30 "$log" >&2
    echo "build-mpg123.sh: building libmpg123 for $t failed (log: $log)" >&2
    exit 1
  fi
  [ -f "$deps/$t/lib/libmpg123.a" ] || { echo "build-mpg123.sh: no libmpg123.a for $t" >&2; exit 1; }
  configuration "$t" >"$deps/$t/lib/libmpg123.config"
done
