# Unpacks a Debian source package (Debian's patches applied, as Debian builds
# it) for the dependencies built for the Windows targets.
# Sourced by tools/deps/build-*.sh. Usage: debian_source PACKAGE DIR
# leaves the unpacked tree in DIR/PACKAGE.

# The targets asked for (both Windows targets when none is) whose library is
# not built yet, one a line. Usage: targets_without SCRIPT DEPS LIBRARY [TARGET...]
targets_without() {
  local script=$1 deps=$2 library=$3 t
  shift 3
  local targets=("$@")
  [ ${#targets[@]} -eq 0 ] && targets=(x86_64 i686)
  for t in "${targets[@]}"; do
    case $t in x86_64|i686) ;; *) echo "$script: unknown target $t" >&2; return 2;; esac
    [ -f "$deps/$t/lib/$library" ] || echo "$t"
  done
}

# apt-get source needs a deb-src entry: take the system's Debian entry and
# ask for sources from the same place.
ensure_deb_src() {
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ && return 0
  local from=/etc/apt/sources.list.d/debian.sources
  if [ -f "$from" ]; then
    sed -E 's/^Types:.*/Types: deb-src/' "$from" | $sudo tee /etc/apt/sources.list.d/vellora-deb-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed -E 's/^deb /deb-src /' |
      $sudo tee /etc/apt/sources.list.d/vellora-deb-src.list >/dev/null
  else
    echo "no Debian package source to copy" >&2
    return 1
  fi
  $sudo apt-get update -qq
}

debian_source() {  # package, folder
  local package=$1 root=$2
  local src="$root/$package"
  mkdir -p "$root"
  [ -f "$src/.unpacked" ] && return 0
  if ! ls "$root/${package}"_*.dsc >/dev/null 2>&1 || ! ls "$root/${package}"_*.orig.tar.* >/dev/null 2>&1; then
    ensure_deb_src || return 1
    # The signature of the upstream tarball may be missing (a 404 that makes
    # apt-get fail); the tarball and Debian's patches still arrive.
    (cd "$root" && apt-get source --download-only "$package" >"$root/fetch-$package.log" 2>&1) || true
  fi
  local dsc
  dsc=$(ls "$root/${package}"_*.dsc 2>/dev/null | head -1 || true)
  if [ -z "$dsc" ] || ! ls "$root/${package}"_*.orig.tar.* >/dev/null 2>&1; then
    cat "$root/fetch-$package.log" >&2 2>/dev/null || true
    echo "apt-get source $package brought no source" >&2
    return 1
  fi
  rm -rf "$src"
  (cd "$root" && dpkg-source --no-check -x "$(basename "$dsc")" "$package" >/dev/null) || return 1
  touch "$src/.unpacked"
}
