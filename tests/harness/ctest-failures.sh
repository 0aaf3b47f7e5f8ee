#!/usr/bin/env bash
# Reads the log of a ctest run made with --output-on-failure.
#   ctest-failures.sh show LOG         each failed test's name and the start of its output
#   ctest-failures.sh not-started LOG  the failed tests whose program never began: it
#                                      exited (no crash, no timeout) without GoogleTest's
#                                      banner, so the host failed to start it and no
#                                      test of ours ran
set -u
mode=${1:-}
log=${2:-}
# Lines of output shown for each failed test.
shown_lines=60

# One record per failed test: its name, then its output, then a line "%%".
failed_records() {
  awk '
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
      if (name != "") { print "%%"; name = "" }
      if ($0 ~ /\*\*\*/) { name = $0; sub(/^.*Test +#[0-9]+: /, "", name); sub(/ .*$/, "", name); print name }
      next
    }
    /^ *Start +[0-9]+: / || /tests passed, [0-9]+ tests? failed out of/ {
      if (name != "") { print "%%"; name = "" }
      next
    }
    name != "" { print }
    END { if (name != "") print "%%" }
  ' "$log"
}

case $mode in
  show)
    failed_records | awk -v shown="$shown_lines" '
      BEGIN { first = 1 }
      first { print "-- " $0 " said:"; first = 0; count = 0; next }
      /^%%$/ { if (count == 0) print "   (nothing)"; if (count > shown) print "   ..."; first = 1; next }
      { count++; if (count <= shown) print "   " $0 }
    '
    ;;
  not-started)
    failed_records | awk -v stopped="$(grep -a -E '\*\*\*(Exception|Timeout)' "$log" | sed -E 's/^.*Test +#[0-9]+: ([^ ]+) .*$/\1/')" '
      BEGIN { first = 1; split(stopped, list, "\n"); for (i in list) halted[list[i]] = 1 }
      first { name = $0; began = 0; first = 0; next }
      /^%%$/ { if (!began && !(name in halted)) print name; first = 1; next }
      /^\[==========\] Running / { began = 1 }
    '
    ;;
  *)
    echo "usage: $0 show|not-started LOG" >&2
    exit 2
    ;;
esac
