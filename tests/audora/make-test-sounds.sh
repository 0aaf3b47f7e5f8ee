#!/usr/bin/env bash
# Makes the MPEG audio files that the audora tests play, and beside each
# playable one (NAME.mp3 or NAME.mp2) the 16-bit PCM that Debian's mpg123
# decodes from it (NAME.pcm).
# Usage: make-test-sounds.sh OUTDIR
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Sources: tones and sweeps, so that every run makes the same files.
sox -n -r 44100 -c 2 -b 16 "$tmp/stereo44.wav" synth 5 sine 220-1760 sine 440 vol 0.5
sox -n -r 22050 -c 1 -b 16 "$tmp/mono22.wav" synth 4 sine 300-1200 vol 0.5
sox -n -r 22050 -c 2 -b 16 "$tmp/stereo22.wav" synth 3 sine 500 sine 700 vol 0.4
sox -n -r 44100 -c 2 -b 16 "$tmp/short.wav" synth 0.4 sine 600 vol 0.5
sox -n -r 44100 -c 2 -b 16 "$tmp/long.wav" synth 30 sine 100-4000 sine 330 vol 0.4
sox -n -r 8000 -c 1 -b 16 "$tmp/mono8.wav" synth 2 sine 300 vol 0.5

# Layer III, MPEG-1, 44.1 kHz stereo.
lame --quiet -b 128 "$tmp/stereo44.wav" layer3-stereo44.mp3
# Layer III, MPEG-2 (low sampling frequency), 22.05 kHz, single channel.
lame --quiet -m m -b 32 "$tmp/mono22.wav" layer3-mono22.mp3
# Layer II, MPEG-1 and MPEG-2.
twolame --quiet -b 192 "$tmp/stereo44.wav" layer2-stereo44.mp2
twolame --quiet -b 64 "$tmp/stereo22.wav" layer2-stereo22.mp2
# Leading junk: text, then a sync pattern that no second header follows.
{ for _ in $(seq 20); do printf 'JUNK BEFORE THE FIRST FRAME '; done
  printf '\xff\xfb\x90\x44'; head -c 300 /dev/zero | tr '\0' 'j'
  cat layer3-stereo44.mp3; } > junk-before.mp3
# An ID3v2 tag (with room to spare in it) before the first frame.
lame --quiet -b 128 --add-id3v2 --pad-id3v2-size 3000 --tt "Al Fatiha" --ta "Reciter" --tc "tag before audio" \
  "$tmp/stereo44.wav" id3v2-tag.mp3
# Shorter than 32 frames: 0.4 s is 16 frames of 1152 samples.
lame --quiet -b 96 "$tmp/short.wav" short.mp3
# Thirty seconds, for pausing and stopping.
lame --quiet -b 128 "$tmp/long.wav" long.mp3
# MPEG 2.5 (8 kHz), which is not played.
lame --quiet -b 16 "$tmp/mono8.wav" mpeg25.mp3
# Nothing, text without a sync pattern, and a header with the reserved
# sampling frequency.
: > empty.mp3
for _ in $(seq 200); do printf 'This is not MPEG audio.\n'; done > no-sync.mp3
{ printf '\xff\xfb\x9c\x44'; head -c 2000 /dev/zero; } > reserved-rate.mp3

for f in layer3-stereo44.mp3 layer3-mono22.mp3 layer2-stereo44.mp2 layer2-stereo22.mp2 junk-before.mp3 \
         id3v2-tag.mp3 short.mp3 long.mp3; do
  mpg123 -q -s "$f" > "${f%.*}.pcm"
done
