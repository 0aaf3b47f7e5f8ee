#!/usr/bin/env bash
# What the 32-bit lane needs to run the shipped 32-bit programs on a kernel
# that runs no 32-bit x86 code: Debian's 32-bit Wine loader (wine32:i386,
# installed with apt like every other package) and qemu's i386 user-mode
# emulator, which tests/harness/wine32-session.sh registers for i386 programs
# in a private namespace. The emulator comes from the backports suite of the
# machine's own Debian release (qemu 10 starts a 32-bit process in about 3 s,
# bookworm's 7.2 in 60-90 s), downloaded with a private apt configuration that
# reads the mirror from the machine's sources, and unpacked, not installed:
# out/deps/qemu/qemu-i386. Does nothing when both are there. Run by ./build.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
qemu_dir="$top/out/deps/qemu"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

wine32_installed() {
  dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed" && [ -x /usr/lib/wine/wine ]
}

if ! wine32_installed; then
  echo "== 32-bit Wine (wine32:i386)"
  dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends wine32:i386 >/dev/null
  wine32_installed || { echo "wine32.sh: wine32:i386 did not install" >&2; exit 1; }
fi

[ -x "$qemu_dir/qemu-i386" ] && exit 0
echo "== qemu-i386 from backports (unpacked into out/deps/qemu)"

# The first Debian mirror of the machine's sources (deb822 or one-line form)
# and the keyring it is checked with.
mirror="" keyring=/usr/share/keyrings/debian-archive-keyring.gpg
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  mirror=$(awk '/^URIs:/ && $2 ~ /debian\/?$/ {print $2; exit}' "$f")
  [ -n "$mirror" ] && break
done
if [ -z "$mirror" ]; then
  mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
             awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i ~ /debian\/?$/) { print $i; exit } }')
fi
[ -n "$mirror" ] || { echo "wine32.sh: no Debian mirror in the machine's apt sources" >&2; exit 1; }
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")

apt_dir="$top/out/deps/qemu-apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/deb"
echo "deb [signed-by=$keyring] $mirror $codename-backports main" >"$apt_dir/sources.list"
private=(-o Dir::Etc::sourcelist="$apt_dir/sources.list" -o Dir::Etc::sourceparts=-
         -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
         -o APT::Architectures::=amd64)
apt-get "${private[@]}" update -qq
version=$(apt-cache "${private[@]}" policy qemu-user | awk '/Candidate:/ {print $2}')
case $version in
  ""|"(none)") echo "wine32.sh: no qemu-user in $codename-backports" >&2; exit 1;;
esac
# apt-get warns when a download runs as root rather than as its own user.
(cd "$apt_dir/deb" && apt-get "${private[@]}" download -qq "qemu-user=$version" 2>&1 |
   grep -v 'unsandboxed as root' >&2) || true
deb=$(ls "$apt_dir"/deb/qemu-user_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "wine32.sh: qemu-user $version did not download" >&2; exit 1; }
mkdir -p "$qemu_dir"
dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$apt_dir" ./usr/bin/qemu-i386
mv "$apt_dir/usr/bin/qemu-i386" "$qemu_dir/qemu-i386.new"
echo "$version" >"$qemu_dir/version"
mv "$qemu_dir/qemu-i386.new" "$qemu_dir/qemu-i386"
rm -rf "$apt_dir"
"$qemu_dir/qemu-i386" --version | head -1
