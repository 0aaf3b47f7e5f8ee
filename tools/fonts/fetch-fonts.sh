#!/usr/bin/env bash
# Takes font files out of Debian's packages without installing them on the
# machine (installed fonts would change what every other program and test
# sees): each package is downloaded with apt-get download into
# out/deps/debs and unpacked with dpkg-deb -x into out/deps/fonts/<package>.
#   out/data/fonts        the faces the reader ships in its program folder,
#                         each family with its licence text
#   out/deps/test-fonts   Arabic fonts common on Linux desktops, which a
#                         Wine test makes the system see
# Quick when done: it stops at once while its outputs are newer than itself.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
here="$top/tools/fonts"
deps="$top/out/deps"
shipped="$top/out/data/fonts"
testfonts="$deps/test-fonts"
stamp="$shipped/.fetched"

if [ -f "$stamp" ] && [ -f "$testfonts/.fetched" ] && [ ! "$here/fetch-fonts.sh" -nt "$stamp" ] &&
   [ ! "$here/licence_text.py" -nt "$stamp" ]; then
  exit 0
fi

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# The package's .deb in the cache, downloaded when missing.
deb_of() {
  local package=$1 deb
  mkdir -p "$deps/debs"
  deb=$(ls "$deps/debs/${package}_"*.deb 2>/dev/null | head -1 || true)
  if [ -z "$deb" ]; then
    # apt-get download warns when the download runs as root rather than
    # as _apt; that is expected here.
    (cd "$deps/debs" && apt-get download -qq "$package" 2>&1 | grep -v 'unsandboxed as root' >&2) || true
    deb=$(ls "$deps/debs/${package}_"*.deb 2>/dev/null | head -1 || true)
    if [ -z "$deb" ]; then
      # As tools/setup/packages.sh does: the lists may be missing or old.
      $sudo apt-get update -qq
      (cd "$deps/debs" && apt-get download -qq "$package" 2>&1 | grep -v 'unsandboxed as root' >&2) || true
      deb=$(ls "$deps/debs/${package}_"*.deb 2>/dev/null | head -1 || true)
    fi
    [ -n "$deb" ] || { echo "fetch-fonts.sh: apt-get download $package brought nothing" >&2; exit 1; }
  fi
  echo "$deb"
}

# The folder the package is unpacked in.
unpacked() {
  local package=$1 dir="$deps/fonts/$1" deb
  if [ ! -f "$dir/.unpacked" ]; then
    deb=$(deb_of "$package")
    rm -rf "$dir" && mkdir -p "$dir"
    dpkg-deb -x "$deb" "$dir"
    dpkg-deb -f "$deb" Package Version | awk '{print $2}' | paste -sd' ' >"$dir/.unpacked"
  fi
  echo "$dir"
}

# Copies fonts of a package: package, folder inside it, target, file names...
take() {
  local package=$1 folder=$2 target=$3 dir
  shift 3
  dir=$(unpacked "$package")
  mkdir -p "$target"
  for f in "$@"; do
    cp "$dir/$folder/$f" "$target/$f"
  done
}

# A family's licence file: package, licence file name, font names...
licence() {
  local package=$1 out=$2 dir
  shift 2
  dir=$(unpacked "$package")
  local fonts=() extra=()
  for f in "$@"; do fonts+=(--font "$f"); done
  # Liberation's licence is the GPL version 2 with exceptions.
  [ "$package" = fonts-liberation ] && extra=(--append /usr/share/common-licenses/GPL-2)
  python3 "$here/licence_text.py" --copyright "$dir/usr/share/doc/$package/copyright" \
    --package "$(cat "$dir/.unpacked")" "${fonts[@]}" "${extra[@]}" --out "$shipped/$out"
}

# The faces the reader ships; reader/core/rules/shipped_fonts.cpp names the same files.
rm -rf "$shipped" && mkdir -p "$shipped"
take fonts-hosny-amiri usr/share/fonts/opentype/fonts-hosny-amiri "$shipped" AmiriQuran.ttf
licence fonts-hosny-amiri AmiriQuran-licence.txt AmiriQuran.ttf
take fonts-dejavu-core usr/share/fonts/truetype/dejavu "$shipped" DejaVuSans.ttf DejaVuSans-Bold.ttf
licence fonts-dejavu-core DejaVuSans-licence.txt DejaVuSans.ttf DejaVuSans-Bold.ttf
take fonts-liberation usr/share/fonts/truetype/liberation "$shipped" \
  LiberationSans-Regular.ttf LiberationSans-Bold.ttf LiberationSans-Italic.ttf
licence fonts-liberation LiberationSans-licence.txt \
  LiberationSans-Regular.ttf LiberationSans-Bold.ttf LiberationSans-Italic.ttf

# Arabic fonts of a typical desktop, for the test that the pages do not
# change with them.
rm -rf "$testfonts" && mkdir -p "$testfonts"
take fonts-noto-core usr/share/fonts/truetype/noto "$testfonts" \
  NotoNaskhArabic-Regular.ttf NotoNaskhArabic-Bold.ttf NotoSans-Regular.ttf NotoSans-Bold.ttf NotoSans-Italic.ttf
kacst=$(unpacked fonts-kacst)/usr/share/fonts/truetype/kacst
take fonts-kacst usr/share/fonts/truetype/kacst "$testfonts" $(cd "$kacst" && ls *.ttf)
take fonts-sil-scheherazade usr/share/fonts/truetype/scheherazade "$testfonts" \
  Scheherazade-Regular.ttf Scheherazade-Bold.ttf
take fonts-hosny-amiri usr/share/fonts/opentype/fonts-hosny-amiri "$testfonts" \
  Amiri-Regular.ttf Amiri-Bold.ttf Amiri-Slanted.ttf Amiri-BoldSlanted.ttf
touch "$testfonts/.fetched"
touch "$stamp"
echo "fonts: $(ls "$shipped" | wc -l) files in $shipped, $(ls "$testfonts" | wc -l) test fonts in $testfonts"
