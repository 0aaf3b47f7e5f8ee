# Sourced by wine-session.sh inside its own mount namespace: the drives the
# fault tests run the reader from.
#   S:  a folder the tests fill with a program folder
#   R:  the same folder, mounted read-only
#   F:  a 16 MB file system that the tests fill to the last byte
# On success VELLORA_FAULT_DRIVES=1 tells the tests the drives are there.
prepare_fault_drives() {
  local writable="$session/fault-writable" readonly="$session/fault-readonly" small="$session/fault-small"
  mkdir -p "$writable" "$readonly" "$small"
  mount --bind "$writable" "$readonly" &&
    mount -o remount,ro,bind "$readonly" &&
    mount -t tmpfs -o size=16m,mode=0755 vellora-full "$small" || {
      echo "wine-session: no fault drives (mounting needs root in a private mount namespace)" >&2
      return 1
    }
  ln -sfn "$writable" "$WINEPREFIX/dosdevices/s:"
  ln -sfn "$readonly" "$WINEPREFIX/dosdevices/r:"
  ln -sfn "$small" "$WINEPREFIX/dosdevices/f:"
  export VELLORA_FAULT_DRIVES=1
}

release_fault_drives() {
  umount "$session/fault-readonly" "$session/fault-small" 2>/dev/null
}
