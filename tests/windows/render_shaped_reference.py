#!/usr/bin/env python3
"""Renders runs of text outside Wine, as a reference for what the reader
draws: each run laid out by Debian's pango-view (HarfBuzz shaping, cairo
drawing) in the given font file at the given size, and put at its place on a
white canvas. (hb-view's own pictures leave out some high marks, the small
high jeem among them; pango-view draws them.)

usage: render_shaped_reference.py FONT EM RUNS OUT.pgm
RUNS: first line "WIDTH HEIGHT", then one run a line: "LEFT BASELINE TEXT"
(UTF-8); a run whose text begins with an ASCII character is laid left to
right, any other right to left.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

# Room around a run: Arabic ink reaches beyond the run's advance.
MARGIN = 24


def font_ascent_per_em(path):
    """hhea ascender / units per em: where the first baseline of a layout lies."""
    data = open(path, "rb").read()
    tables = {}
    for i in range(struct.unpack(">H", data[4:6])[0]):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag] = data[offset:offset + length]
    units = struct.unpack(">H", tables[b"head"][18:20])[0]
    ascender = struct.unpack(">h", tables[b"hhea"][4:6])[0]
    return ascender / units


def family_of(path):
    return subprocess.run(["fc-scan", "--format=%{family[0]}", path], check=True,
                          capture_output=True, text=True).stdout


def main():
    font, em, runs_file, out = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    with open(runs_file, encoding="utf-8") as f:
        width, height = map(int, f.readline().split())
        runs = [line.rstrip("\n").split(" ", 2) for line in f if line.strip()]
    ascent = MARGIN + font_ascent_per_em(font) * em
    with tempfile.TemporaryDirectory() as folder:
        # A font configuration that knows this one file alone.
        os.makedirs(os.path.join(folder, "fonts"))
        shutil.copy(font, os.path.join(folder, "fonts"))
        config = os.path.join(folder, "fonts.conf")
        with open(config, "w") as f:
            f.write(f'<?xml version="1.0"?><fontconfig><dir>{folder}/fonts</dir>'
                    f'<cachedir>{folder}/cache</cachedir></fontconfig>')
        env = dict(os.environ, FONTCONFIG_FILE=config)
        family = family_of(font)
        # Runs overlap by their margins: each only darkens the canvas.
        command = ["convert", "-size", f"{width}x{height}", "xc:white", "-compose", "Darken"]
        for i, (left, baseline, text) in enumerate(runs):
            png = os.path.join(folder, f"run{i}.png")
            rtl = ["--rtl"] if ord(text[0]) >= 0x80 else []
            subprocess.run(["pango-view", "--no-display", "-q", f"--font={family} {em}px", f"--margin={MARGIN}",
                            "--dpi=72", *rtl, "-o", png, f"--text={text}"], check=True, env=env)
            top = int(baseline) - round(ascent)
            command += [png, "-geometry", f"{int(left) - MARGIN:+d}{top:+d}", "-composite"]
        command += ["-flatten", "-colorspace", "Gray", "-depth", "8", out]
        subprocess.run(command, check=True)


if __name__ == "__main__":
    main()
