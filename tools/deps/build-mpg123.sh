#!/usr/bin/env bash
# Builds static libmpg123 (the library only: no programs, no libout123) for
# both Windows targets from Debian's mpg123 source
# package: out/deps/x86_64 and out/deps/i686 (include/ and lib/ each).
# Skips a target whose out/deps/<target>/lib/libmpg123.a already exists.
# Usage: tools/deps/build-mpg123.sh [x86_64] [i686]   (default: both)
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
deps="$top/out/deps"
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(x86_64 i686)

todo=()
for t in "${targets[@]}"; do
  case $t in x86_64|i686) ;; *) echo "build-mpg123.sh: unknown target $t" >&2; exit 2;; esac
  [ -f "$deps/$t/lib/libmpg123.a" ] || todo+=("$t")
done
[ ${#todo[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# apt-get source needs a deb-src entry: take the system's Debian entry and
# ask for sources from the same place.
ensure_deb_src() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ && return 0
  local from=/etc/apt/sources.list.d/debian.sources
  if [ -f "$from" ]; then
    sed -E 's/^Types:.*/Types: deb-src/' "$from" | $sudo tee /etc/apt/sources.list.d/vellora-deb-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed -E 's/^deb /deb-src /' |
      $sudo tee /etc/apt/sources.list.d/vellora-deb-src.list >/dev/null
  else
    echo "build-mpg123.sh: no Debian package source to copy" >&2
    return 1
  fi
  $sudo apt-get update -qq
}

# Debian's source with Debian's patches applied, as its own mpg123 is built.
src_root="$deps/src"
src="$src_root/mpg123"
mkdir -p "$src_root"
if [ ! -x "$src/configure" ]; then
  if ! ls "$src_root"/mpg123_*.dsc >/dev/null 2>&1 || ! ls "$src_root"/mpg123_*.orig.tar.* >/dev/null 2>&1; then
    ensure_deb_src
    # The signature of the upstream tarball may be missing (a 404 that makes
    # apt-get fail); the tarball and Debian's patches still arrive.
    (cd "$src_root" && apt-get source --download-only mpg123 >"$src_root/fetch.log" 2>&1) || true
  fi
  dsc=$(ls "$src_root"/mpg123_*.dsc 2>/dev/null | head -1 || true)
  if [ -z "$dsc" ] || ! ls "$src_root"/mpg123_*.orig.tar.* >/dev/null 2>&1; then
    cat "$src_root/fetch.log" >&2 2>/dev/null || true
    echo "build-mpg123.sh: apt-get source mpg123 brought no source" >&2
    exit 1
  fi
  rm -rf "$src"
  (cd "$src_root" && dpkg-source --no-check -x "$(basename "$dsc")" mpg123 >/dev/null)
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
