#!/usr/bin/env bash
# Runs a command inside a private Wine session (wine-session.sh) in which the
# shipped 32-bit programs run as on 64-bit Windows: the prefix is a 64-bit one
# with its 32-bit half, and Wine starts a 32-bit program with its 32-bit
# loader. This kernel runs no 32-bit x86 code, so that loader is run by qemu's
# i386 emulator (tools/setup/wine32.sh puts both here), registered for i386
# programs through binfmt_misc in a user and mount namespace of the session's
# own: the machine's binfmt_misc is not touched. Only the 32-bit processes
# are emulated; the wineserver and every 64-bit program (the test drivers
# among them) run natively.
# Usage: wine32-session.sh [--screen WxHxD] command [args...]
#        wine32-session.sh --namespace command [args...]
# The second form only makes the namespace and runs the command in it, for
# a Wine of one's own (./run --win32 on a display).
set -u
here="$(cd "$(dirname "$0")" && pwd)"
qemu=${VELLORA_QEMU_I386:-$here/../../out/deps/qemu/qemu-i386}

if [ -z "${VELLORA_WIN32_NAMESPACE:-}" ]; then
  [ -x "$qemu" ] && [ -x /usr/lib/wine/wine ] || {
    echo "wine32-session: no 32-bit Wine or no qemu-i386; run tools/setup/wine32.sh" >&2
    exit 2
  }
  export VELLORA_WIN32_NAMESPACE=1 VELLORA_QEMU_I386="$(readlink -f "$qemu")"
  exec unshare --user --map-root-user --mount --propagation private "$0" "$@"
fi

# An i386 ELF program (the magic and mask binfmt_misc is given for qemu-i386);
# F opens the emulator now, so that it need not be reachable later; P keeps
# the program's own name as argv[0].
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
if ! mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null ||
   ! printf '%s' ":vellora-i386:M::$magic:$mask:$VELLORA_QEMU_I386:PF" >/proc/sys/fs/binfmt_misc/register; then
  echo "wine32-session: cannot register qemu-i386 in a private binfmt_misc (Linux 6.7 or later needed)" >&2
  exit 2
fi
/usr/lib/wine/wine --version >/dev/null 2>&1 || {
  echo "wine32-session: the 32-bit Wine loader does not start under $VELLORA_QEMU_I386" >&2
  exit 2
}
if [ "${1:-}" = "--namespace" ]; then
  shift
  exec "$@"
fi
exec "$here/wine-session.sh" "$@"
