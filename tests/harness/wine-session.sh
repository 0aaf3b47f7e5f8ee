#!/usr/bin/env bash
# Runs a command inside a private Wine session and cleans up after it:
# a fresh WINEPREFIX, a private Xvfb display, one persistent wineserver.
# Usage: wine-session.sh [--screen WxHxD] command [args...]
# Where it may, the session runs in a mount namespace of its own, so that the
# fault tests' drives (fault-drives.sh) vanish with it.
set -u
if [ -z "${VELLORA_SESSION_NAMESPACE:-}" ] && unshare -m --propagation private true 2>/dev/null; then
  export VELLORA_SESSION_NAMESPACE=1
  exec unshare -m --propagation private "$0" "$@"
fi
screen=800x600x24
if [ "${1:-}" = "--screen" ]; then screen=$2; shift 2; fi

session=$(mktemp -d /tmp/vellora-wine.XXXXXX)
source "$(dirname "$0")/fault-drives.sh"
export WINEPREFIX="$session/prefix" WINEARCH=win64 WINEDEBUG=-all
export WINE=/usr/lib/wine/wine64 WINESERVER=/usr/lib/wine/wineserver
# No Mono or Gecko: their installers would ask and wait (the browser engine
# behind Iexplore.exe among them).
export WINEDLLOVERRIDES="mscoree=;mshtml="
xvfb_pid=""

cleanup() {
  "$WINESERVER" -k >/dev/null 2>&1
  release_fault_drives
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$session"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A display number nobody uses.
for n in $(seq 91 160); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=$n; break; }
done
Xvfb ":$display" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
export DISPLAY=":$display"

# A new prefix. There is no window manager on the private display: Wine is
# told to place windows itself, else it waits up to two seconds for a window
# manager every time a top-level window is hidden.
"$WINE" wineboot -i </dev/null >/dev/null 2>&1
"$WINE" reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f </dev/null >/dev/null 2>&1
source "$(dirname "$0")/wine-prefix-fonts.sh"
[ -n "${VELLORA_SESSION_NAMESPACE:-}" ] && prepare_fault_drives
# Persistent server, then a warm-up with stdio detached: Wine's helper
# processes must not inherit the caller's pipes.
"$WINESERVER" -p </dev/null >/dev/null 2>&1
"$WINE" cmd /c exit </dev/null >/dev/null 2>&1

"$@"
