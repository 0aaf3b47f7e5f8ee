#!/usr/bin/env bash
# Times decoding a three-minute MP3 through audora's decoding path (under
# wine64) beside Debian's mpg123 decoding the same file, and measures how
# long clear_sound(0) takes while a file plays (into an ALSA device that
# writes to a file). Needs ./build first.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$top"
bench_exe=out/cmake/win64/audora/audora_bench.exe
[ -f "$bench_exe" ] || { echo "no $bench_exe: run ./build first" >&2; exit 1; }

work="$top/out/bench-audora"
mkdir -p "$work"
mp3="$work/three-minutes.mp3"
if [ ! -f "$mp3" ]; then
  sox -n -r 44100 -c 2 -b 16 "$work/three-minutes.wav" synth 180 sine 100-4000 sine 440 vol 0.4
  lame --quiet -b 128 "$work/three-minutes.wav" "$mp3"
  rm -f "$work/three-minutes.wav"
fi

echo "File: $mp3 (180 s, 128 kbit/s, 44.1 kHz stereo)"
TIMEFORMAT='%U %S %R'
for run in 1 2 3; do
  { time mpg123 -q -t "$mp3" >/dev/null 2>&1; } 2>"$work/mpg123-time"
  read -r user sys real <"$work/mpg123-time"
  echo "mpg123 -t (run $run): $(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.3f", u + s }') s CPU, $real s wall"
done

cat >"$work/alsa-capture.conf" <<CONF
pcm.!default {
    type file
    slave.pcm { type null }
    file "$work/played.raw"
    format "raw"
}
ctl.!default { type hw card 0 }
CONF
windows_mp3="Z:${mp3//\//\\}"
ALSA_CONFIG_PATH="$work/alsa-capture.conf" tests/harness/wine-session.sh \
  bash -c "for run in 1 2 3; do \"\$WINE\" '$bench_exe' '$windows_mp3' </dev/null | sed -n 1p; done; \
           \"\$WINE\" '$bench_exe' '$windows_mp3' </dev/null | sed -n 2p"
rm -f "$work/played.raw"
