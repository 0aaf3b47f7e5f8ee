#!/usr/bin/env bash
# Builds static HarfBuzz for both Windows targets from Debian's harfbuzz
# source package: out/deps/<target>/include/harfbuzz and lib/libharfbuzz.a.
# No FreeType, GLib, ICU, Cairo or Graphite: HarfBuzz reads the font file
# itself, which is all the reader asks of it. The native build uses Debian's
# libharfbuzz-dev instead.
# Skips a target whose out/deps/<target>/lib/libharfbuzz.a already exists.
# Usage: tools/deps/build-harfbuzz.sh [x86_64] [i686]   (default: both)
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
deps="$top/out/deps"
source "$top/tools/deps/debian-source.sh"
todo=($(targets_without "build-harfbuzz.sh" "$deps" libharfbuzz.a "$@")) || exit 2
[ ${#todo[@]} -eq 0 ] && exit 0
debian_source harfbuzz "$deps/src" || { echo "build-harfbuzz.sh: no harfbuzz source" >&2; exit 1; }
src="$deps/src/harfbuzz"

# pkg-config is pointed at an empty folder so that meson finds none of the
# machine's own libraries for a Windows target.
no_packages="$deps/no-pkgconfig"
mkdir -p "$no_packages"
for t in "${todo[@]}"; do
  case $t in x86_64) family=x86_64;; i686) family=x86;; esac
  echo "== HarfBuzz for $t-w64-mingw32"
  build="$deps/build-harfbuzz-$t"
  rm -rf "$build" && mkdir -p "$build"
  cross="$build/cross.txt"
  cat >"$cross" <<CROSS
[binaries]
c = '$t-w64-mingw32-gcc-posix'
cpp = '$t-w64-mingw32-g++-posix'
ar = '$t-w64-mingw32-ar'
strip = '$t-w64-mingw32-strip'
windres = '$t-w64-mingw32-windres'
pkg-config = 'pkg-config'

[properties]
pkg_config_libdir = '$no_packages'

[host_machine]
system = 'windows'
cpu_family = '$family'
cpu = '$t'
endian = 'little'
CROSS
  log="$build/build.log"
  if ! (meson setup "$build/tree" "$src" --cross-file "$cross" --prefix="$deps/$t" --libdir=lib \
          --buildtype=release -Ddefault_library=static -Dfreetype=disabled -Dglib=disabled \
          -Dgobject=disabled -Dcairo=disabled -Dchafa=disabled -Dicu=disabled -Dgraphite2=disabled \
          -Dintrospection=disabled -Dtests=disabled -Ddocs=disabled -Dbenchmark=disabled &&
        ninja -C "$build/tree" -j2 src/libharfbuzz.a &&
        mkdir -p "$deps/$t/include/harfbuzz" "$deps/$t/lib" &&
        cp "$src"/src/hb*.h "$deps/$t/include/harfbuzz/" &&
        { [ ! -f "$build/tree/src/hb-version.h" ] || cp "$build/tree/src/hb-version.h" "$deps/$t/include/harfbuzz/"; } &&
        cp "$build/tree/src/libharfbuzz.a" "$deps/$t/lib/") >"$log" 2>&1; then
    tail -30 "$log" >&2
    echo "build-harfbuzz.sh: building HarfBuzz for $t failed (log: $log)" >&2
    exit 1
  fi
done
