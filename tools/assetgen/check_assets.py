#!/usr/bin/env python3
"""Checks the generated pictures, sounds, cursors and icons.

    check_assets.py --out out/data

Reads every file that make_assets.py writes and checks its format the way the
reader and the resource compiler will read it: BMP headers (sizes, bit depth,
colour table, pixel offset, file size), WAV chunks (PCM format, duration, level),
MP3 frames (sync and headers chained to the end of the file, constant format,
duration; the level once decoded by lame), ICO/CUR directories and the images
they point to. A few checks look at the
pixels: the page's text area must stay light and plain, the loading screen
must stay dark where the progress is drawn, the menu entry pictures share their
background and the toolbar images keep their margin of button face and differ
from each other. Exits 1 when anything is wrong.
"""

import argparse
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile

VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

# The menu entry pictures (bitmap resource ids) and the toolbar strip.
MENU_PICTURE_IDS = [1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1010, 1020, 1021, 1022, 1024, 1025,
                    1026, 1029, 1030, 1031, 1032, 1033, 1035, 1037, 1038, 1039, 1050, 1051, 1060, 1061, 1065]
MENU_BACKGROUND = 8      # colour-table entry that Recolour16 turns into the button face
TOOLBAR_FACE = 7         # 192 grey, which the toolbar maps to the button face
TOOLBAR_BUTTON = 34
TOOLBAR_IMAGES = 17

problems = []


def fail(name, text):
    problems.append("%s: %s" % (name, text))


def expect(name, cond, text):
    if not cond:
        fail(name, text)
    return cond


def luma(c):
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]


# ---------------------------------------------------------------------------
# BMP
# ---------------------------------------------------------------------------


class Bmp:
    pass


def read_bmp(path, name):
    """Parses and checks the headers every BMP here shares; None when unusable."""
    with open(path, "rb") as f:
        data = f.read()
    if not expect(name, len(data) >= 54, "shorter than the two headers"):
        return None
    magic, fsize, r1, r2, offset = struct.unpack_from("<2sIHHI", data, 0)
    (bi_size, w, h, planes, bpp, comp, img_size, xppm, yppm,
     clr_used, clr_imp) = struct.unpack_from("<IiiHHIIiiII", data, 14)
    ok = expect(name, magic == b"BM", "type is not BM")
    ok &= expect(name, fsize == len(data), "file size field %d, file is %d bytes" % (fsize, len(data)))
    ok &= expect(name, r1 == 0 and r2 == 0, "reserved fields not zero")
    ok &= expect(name, bi_size == 40, "information header is %d bytes, not 40" % bi_size)
    ok &= expect(name, h > 0, "not bottom-up (height %d)" % h)
    ok &= expect(name, planes == 1, "planes %d" % planes)
    ok &= expect(name, comp == 0, "compressed (compression %d)" % comp)
    if not ok:
        return None
    stride = ((w * bpp + 31) // 32) * 4
    colours = 0
    if bpp <= 8:
        colours = clr_used or (1 << bpp)
    elif clr_used:
        fail(name, "colour table on a %d-bit picture" % bpp)
    ok = expect(name, colours <= (1 << bpp) if bpp <= 8 else True,
                "colour table of %d entries for %d bits" % (colours, bpp))
    ok &= expect(name, offset == 54 + 4 * colours,
                 "pixel offset %d, expected %d (%d-entry colour table)" % (offset, 54 + 4 * colours, colours))
    ok &= expect(name, img_size == stride * h, "biSizeImage %d, expected %d" % (img_size, stride * h))
    ok &= expect(name, len(data) == offset + stride * h,
                 "file is %d bytes, expected %d" % (len(data), offset + stride * h))
    if not ok:
        return None
    b = Bmp()
    b.w, b.h, b.bpp, b.stride, b.clr_used = w, h, bpp, stride, clr_used
    b.palette = [(data[54 + 4 * i + 2], data[54 + 4 * i + 1], data[54 + 4 * i]) for i in range(colours)]
    b.pixels = data[offset:offset + stride * h]
    b.data = data
    return b


def bmp_index(b, x, y):
    """Colour-table index of pixel (x, y) of a 4-bit picture, y counted from the top."""
    v = b.pixels[(b.h - 1 - y) * b.stride + x // 2]
    return (v >> 4) if x % 2 == 0 else (v & 15)


def bmp_pixel(b, x, y):
    """Colour of pixel (x, y), y counted from the top."""
    row = b.h - 1 - y
    base = row * b.stride
    if b.bpp == 24:
        i = base + 3 * x
        return (b.pixels[i + 2], b.pixels[i + 1], b.pixels[i])
    if b.bpp == 8:
        return b.palette[b.pixels[base + x]]
    if b.bpp == 4:
        v = b.pixels[base + x // 2]
        return b.palette[(v >> 4) if x % 2 == 0 else (v & 15)]
    raise ValueError(b.bpp)


def check_page_picture(path, name, text_area=False):
    b = read_bmp(path, name)
    if b is None:
        return
    ok = expect(name, (b.w, b.h, b.bpp) == (396, 516, 24),
                "%dx%d at %d bits, expected 396x516 at 24" % (b.w, b.h, b.bpp))
    expect(name, b.clr_used == 0, "colour table entries %d, expected none" % b.clr_used)
    expect(name, len(b.data) == 613062, "file is %d bytes, expected 613062" % len(b.data))
    if not ok:
        return
    values = [luma(bmp_pixel(b, x, y)) for y in range(0, b.h, 7) for x in range(0, b.w, 7)]
    mean = sum(values) / len(values)
    spread = math.sqrt(sum((v - mean) ** 2 for v in values) / len(values))
    expect(name, spread > 3, "looks like a flat colour (spread %.1f)" % spread)
    if text_area:
        # the text of this page (x 28..378) and of the mirrored left page (x 17..367),
        # from the first line down to the page number
        area = [luma(bmp_pixel(b, x, y)) for y in range(29, 505, 2) for x in range(17, 379, 2)]
        lo = min(area)
        avg = sum(area) / len(area)
        expect(name, avg >= 200, "text area too dark for black text (mean brightness %.0f)" % avg)
        expect(name, lo >= 150, "text area has dark marks (darkest %.0f)" % lo)
        # the spine is on the left: darker than the outer edge
        spine = sum(luma(bmp_pixel(b, 1, y)) for y in range(0, b.h, 4))
        outer = sum(luma(bmp_pixel(b, 390, y)) for y in range(0, b.h, 4))
        expect(name, spine < outer, "spine shading is not on the left edge")


def check_loading_picture(path, name):
    b = read_bmp(path, name)
    if b is None:
        return
    ok = expect(name, (b.w, b.h, b.bpp) == (800, 600, 8),
                "%dx%d at %d bits, expected 800x600 at 8" % (b.w, b.h, b.bpp))
    expect(name, b.clr_used in (0, 256), "colour table of %d entries, expected 256" % b.clr_used)
    expect(name, len(b.data) == 481078, "file is %d bytes, expected 481078" % len(b.data))
    if not ok:
        return
    # the caption and progress blocks are drawn in RGB(0, 192, 255) over this band
    band = set(bmp_pixel(b, x, y) for y in range(520, 586) for x in range(180, 621))
    darkest_ok = all(luma(c) < 40 for c in band)
    expect(name, darkest_ok, "the progress band (x 180..620, y 520..585) is not dark")
    expect(name, len(band) <= 4, "the progress band is not plain (%d colours)" % len(band))
    bright = sum(1 for y in range(0, 480, 3) for x in range(0, 800, 3) if luma(bmp_pixel(b, x, y)) > 120)
    expect(name, bright > 20, "no stars to be seen")


def check_pattern(path, name):
    b = read_bmp(path, name)
    if b is None:
        return
    if not expect(name, (b.w, b.h, b.bpp) == (8, 8, 4), "%dx%d at %d bits, expected 8x8 at 4" % (b.w, b.h, b.bpp)):
        return
    expect(name, b.clr_used in (0, 16), "colour table of %d entries, expected 16" % b.clr_used)
    expect(name, b.palette == VGA16, "colour table is not the 16 VGA colours")
    used = set(bmp_pixel(b, x, y) for y in range(8) for x in range(8))
    expect(name, all(luma(c) >= 150 for c in used), "pattern is not light")
    expect(name, len(used) >= 2, "pattern is a flat colour")


def read_vga16_bmp(path, name, w, h):
    """A 16-colour picture of the given size with the 16 VGA colours; None when not."""
    b = read_bmp(path, name)
    if b is None:
        return None
    if not expect(name, (b.w, b.h, b.bpp) == (w, h, 4),
                  "%dx%d at %d bits, expected %dx%d at 4" % (b.w, b.h, b.bpp, w, h)):
        return None
    expect(name, b.clr_used in (0, 16), "colour table of %d entries, expected 16" % b.clr_used)
    expect(name, b.palette == VGA16, "colour table is not the 16 VGA colours in their standard order")
    return b


def check_menu_picture(path, name):
    b = read_vga16_bmp(path, name, 16, 16)
    if b is None:
        return
    used = set(bmp_index(b, x, y) for y in range(16) for x in range(16))
    expect(name, len(used) >= 3, "picture is blank (%d colours)" % len(used))
    # the background shows along the edge of every picture (the menu copies the
    # picture as it is, so the background must be the one that becomes the face)
    edge = [(x, y) for x in range(16) for y in (0, 15)] + [(x, y) for y in range(1, 15) for x in (0, 15)]
    on_edge = sum(1 for (x, y) in edge if bmp_index(b, x, y) == MENU_BACKGROUND)
    expect(name, on_edge >= 20, "only %d of the 60 edge pixels are the common background (entry %d)"
           % (on_edge, MENU_BACKGROUND))
    background = sum(1 for y in range(16) for x in range(16) if bmp_index(b, x, y) == MENU_BACKGROUND)
    expect(name, 24 <= background <= 200, "%d background pixels: drawing too small or too big" % background)


def check_toolbar(path, name):
    b = read_vga16_bmp(path, name, 760, TOOLBAR_BUTTON)
    if b is None:
        return
    images = []
    for k in range(TOOLBAR_IMAGES):
        x0 = k * TOOLBAR_BUTTON
        img = tuple(tuple(bmp_index(b, x0 + x, y) for x in range(TOOLBAR_BUTTON)) for y in range(TOOLBAR_BUTTON))
        label = "%s image %d" % (name, k)
        used = set(v for row in img for v in row)
        expect(label, len(used) >= 3, "image is blank (%d colours)" % len(used))
        rim = img[0] + img[-1] + tuple(row[0] for row in img) + tuple(row[-1] for row in img)
        expect(label, all(v == TOOLBAR_FACE for v in rim),
               "no one-pixel margin of button face (entry %d)" % TOOLBAR_FACE)
        drawn = sum(1 for row in img for v in row if v != TOOLBAR_FACE)
        expect(label, drawn >= 150, "only %d pixels drawn" % drawn)
        images.append(img)
    for i in range(len(images)):
        for j in range(i + 1, len(images)):
            differ = sum(1 for y in range(TOOLBAR_BUTTON) for x in range(TOOLBAR_BUTTON)
                         if images[i][y][x] != images[j][y][x])
            expect(name, differ >= 100, "images %d and %d are nearly the same (%d pixels differ)" % (i, j, differ))
    # unused slots (and the part of a slot at the right end) stay plain face
    for x in range(TOOLBAR_IMAGES * TOOLBAR_BUTTON, b.w):
        if any(bmp_index(b, x, y) != TOOLBAR_FACE for y in range(b.h)):
            fail(name, "unused slots are not plain button face (column %d)" % x)
            break


def check_checkmark(path, name):
    check_icon_file(path, name, 1, [(16, 16)])
    with open(path, "rb") as f:
        data = f.read()
    count = struct.unpack_from("<H", data, 4)[0]
    for k in range(count):
        w, h, ncol, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * k)
        bpp = struct.unpack_from("<H", data, offset + 14)[0]
        expect("%s image %d" % (name, k), bpp in (4, 8), "%d bits per pixel, expected 4 or 8" % bpp)


# ---------------------------------------------------------------------------
# WAV
# ---------------------------------------------------------------------------


def check_wav(path, name, min_s, max_s):
    with open(path, "rb") as f:
        data = f.read()
    if not expect(name, len(data) >= 12 and data[:4] == b"RIFF" and data[8:12] == b"WAVE", "not a RIFF WAVE file"):
        return
    expect(name, struct.unpack_from("<I", data, 4)[0] == len(data) - 8, "RIFF size does not match the file")
    pos = 12
    fmt = None
    samples = None
    while pos + 8 <= len(data):
        cid, size = struct.unpack_from("<4sI", data, pos)
        body = data[pos + 8:pos + 8 + size]
        if len(body) < size:
            fail(name, "chunk %r runs past the end" % cid)
            return
        if cid == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", body, 0) if size >= 16 else None
        elif cid == b"data":
            samples = body
        pos += 8 + size + (size & 1)
    if not expect(name, fmt is not None, "no fmt chunk") or not expect(name, samples is not None, "no data chunk"):
        return
    tag, channels, rate, byte_rate, align, bits = fmt
    ok = expect(name, tag == 1, "not PCM (format %d)" % tag)
    ok &= expect(name, channels in (1, 2), "%d channels" % channels)
    ok &= expect(name, rate in (22050, 44100), "rate %d" % rate)
    ok &= expect(name, bits == 16, "%d bits per sample" % bits)
    ok &= expect(name, align == channels * 2 and byte_rate == rate * align, "block align or byte rate inconsistent")
    ok &= expect(name, len(samples) % align == 0 if align else False, "data is not whole frames")
    if not ok:
        return
    n = len(samples) // 2
    s = struct.unpack("<%dh" % n, samples[:n * 2])
    seconds = n / channels / rate
    expect(name, min_s <= seconds <= max_s, "lasts %.3f s, expected %.2f..%.2f s" % (seconds, min_s, max_s))
    peak = max(abs(v) for v in s) if s else 0
    rms = math.sqrt(sum(v * v for v in s) / n) if n else 0
    expect(name, peak >= 3000 and rms >= 300, "too quiet (peak %d, RMS %.0f)" % (peak, rms))
    clipped = sum(1 for v in s if v >= 32767 or v <= -32767)
    expect(name, clipped == 0 and peak < 32000, "clips (%d samples at full scale, peak %d)" % (clipped, peak))
    expect(name, abs(s[0]) < 2000 and abs(s[-1]) < 200, "starts or ends with a click")


# ---------------------------------------------------------------------------
# MP3
# ---------------------------------------------------------------------------

MP3_BITRATES = {  # kbit/s by bitrate index, Layer III
    1: [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320],   # MPEG-1
    2: [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160],       # MPEG-2
}
MP3_RATES = {1: [44100, 48000, 32000], 2: [22050, 24000, 16000]}


def mp3_frames(data, name):
    """The Layer III frames of the file, each (offset, version, bitrate, rate, mode,
    length); None when the frames do not follow one another to the end."""
    pos = 0
    if data[:3] == b"ID3" and len(data) >= 10:
        size = 0
        for b in data[6:10]:
            size = (size << 7) | (b & 0x7F)
        pos = 10 + size
    end = len(data)
    if end - pos >= 128 and data[end - 128:end - 125] == b"TAG":
        end -= 128
    frames = []
    while pos < end:
        if end - pos < 4:
            fail(name, "%d stray bytes at the end" % (end - pos))
            return None
        h = struct.unpack_from(">I", data, pos)[0]
        if h >> 21 != 0x7FF:
            fail(name, "no frame sync at byte %d (frame %d)" % (pos, len(frames)))
            return None
        version_bits = (h >> 19) & 3
        layer_bits = (h >> 17) & 3
        bitrate_index = (h >> 12) & 15
        rate_index = (h >> 10) & 3
        padding = (h >> 9) & 1
        mode = (h >> 6) & 3
        version = {3: 1, 2: 2}.get(version_bits)
        if version is None or layer_bits != 1 or bitrate_index in (0, 15) or rate_index == 3:
            fail(name, "frame %d at byte %d is not a valid MPEG-1/2 Layer III header (%08X)"
                 % (len(frames), pos, h))
            return None
        bitrate = MP3_BITRATES[version][bitrate_index] * 1000
        rate = MP3_RATES[version][rate_index]
        length = (144 if version == 1 else 72) * bitrate // rate + padding
        if pos + length > end:
            fail(name, "frame %d at byte %d runs past the end" % (len(frames), pos))
            return None
        frames.append((pos, version, bitrate, rate, mode, length))
        pos += length
    return frames


def check_mp3(path, name, min_s, max_s):
    with open(path, "rb") as f:
        data = f.read()
    if not expect(name, len(data) > 0, "empty file"):
        return
    expect(name, data[:3] != b"ID3" and data[-128:-125] != b"TAG", "carries ID3 tags")
    frames = mp3_frames(data, name)
    if not frames:
        if frames is not None:
            fail(name, "no frames")
        return
    first = frames[0]
    _, version, bitrate, rate, mode, _ = first
    ok = expect(name, rate in (44100, 22050), "sampling rate %d Hz, expected 44100 or 22050" % rate)
    ok &= expect(name, mode == 3, "channel mode %d, expected mono (3)" % mode)
    ok &= expect(name, 48000 <= bitrate <= 128000, "%d kbit/s" % (bitrate // 1000))
    ok &= expect(name, all(f[1:5] == first[1:5] for f in frames),
                 "frames differ in version, bitrate, rate or mode (expected constant bitrate)")
    if not ok:
        return
    # the first frame must be audio, not a Xing/Info/VBRI information frame
    head = data[first[0]:first[0] + first[5]]
    expect(name, b"Xing" not in head and b"Info" not in head and b"VBRI" not in head,
           "the first frame is an information frame")
    samples_per_frame = 1152 if version == 1 else 576
    seconds = len(frames) * samples_per_frame / rate
    expect(name, min_s <= seconds <= max_s, "lasts %.2f s, expected %.0f..%.0f s" % (seconds, min_s, max_s))
    check_mp3_sound(path, name)


def check_mp3_sound(path, name):
    """Decodes the file with lame, when it is there, and looks at the level."""
    lame = shutil.which("lame")
    if not lame:
        return
    with tempfile.TemporaryDirectory(prefix="vellora-check-") as tmp:
        wav = os.path.join(tmp, "decoded.wav")
        r = subprocess.run([lame, "--quiet", "--decode", path, wav])
        if not expect(name, r.returncode == 0 and os.path.isfile(wav), "lame cannot decode it"):
            return
        with open(wav, "rb") as f:
            data = f.read()
    pos = 12
    samples = None
    while pos + 8 <= len(data):
        cid, size = struct.unpack_from("<4sI", data, pos)
        if cid == b"data":
            samples = data[pos + 8:pos + 8 + size]
            break
        pos += 8 + size + (size & 1)
    if not expect(name, samples, "decoded without samples"):
        return
    n = len(samples) // 2
    s = struct.unpack("<%dh" % n, samples[:n * 2])
    peak = max(abs(v) for v in s)
    rms = math.sqrt(sum(v * v for v in s) / n)
    expect(name, peak >= 8000 and rms >= 800, "too quiet (peak %d, RMS %.0f)" % (peak, rms))
    expect(name, peak < 32767, "clips (peak %d)" % peak)
    # speech with pauses: a good part of the 0.1 s blocks is loud, and some are quiet
    block = 4410
    levels = [math.sqrt(sum(v * v for v in s[i:i + block]) / block) for i in range(0, n - block + 1, block)]
    loud = sum(1 for v in levels if v >= 1000)
    quiet = sum(1 for v in levels if v < 100)
    expect(name, loud >= len(levels) // 3, "only %d of %d tenths of a second are loud" % (loud, len(levels)))
    expect(name, quiet >= 10, "no pauses (%d quiet tenths of a second)" % quiet)


# ---------------------------------------------------------------------------
# ICO / CUR
# ---------------------------------------------------------------------------


def check_icon_file(path, name, kind, sizes, need_transparent=True):
    """kind 1 = icon, 2 = cursor; sizes: the (w, h) images that must be there."""
    with open(path, "rb") as f:
        data = f.read()
    if not expect(name, len(data) >= 6, "too short"):
        return
    reserved, typ, count = struct.unpack_from("<HHH", data, 0)
    ok = expect(name, reserved == 0, "reserved field not zero")
    ok &= expect(name, typ == kind, "type %d, expected %d (%s)" % (typ, kind, "icon" if kind == 1 else "cursor"))
    ok &= expect(name, 1 <= count <= 16, "%d images" % count)
    ok &= expect(name, len(data) >= 6 + 16 * count, "directory runs past the end")
    if not ok:
        return
    found = set()
    spans = []
    for k in range(count):
        w, h, ncol, res, f1, f2, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * k)
        w = w or 256
        h = h or 256
        label = "%s image %d (%dx%d)" % (name, k, w, h)
        if not expect(label, offset + size <= len(data) and offset >= 6 + 16 * count, "points outside the file"):
            continue
        spans.append((offset, offset + size))
        blob = data[offset:offset + size]
        if not expect(label, blob[:4] != b"\x89PNG", "PNG image; expected a BMP image"):
            continue
        if not expect(label, len(blob) >= 40, "image shorter than its header"):
            continue
        (bi_size, bw, bh, planes, bpp, comp, img_size, _, _, clr_used, _) = struct.unpack_from("<IiiHHIIiiII", blob, 0)
        good = expect(label, bi_size == 40, "header is %d bytes" % bi_size)
        good &= expect(label, (bw, bh) == (w, 2 * h), "header says %dx%d, expected %dx%d" % (bw, bh, w, 2 * h))
        good &= expect(label, planes == 1 and comp == 0, "planes %d, compression %d" % (planes, comp))
        good &= expect(label, bpp in (1, 4, 8, 24, 32), "%d bits per pixel" % bpp)
        if not good:
            continue
        colours = (clr_used or (1 << bpp)) if bpp <= 8 else 0
        stride = ((w * bpp + 31) // 32) * 4
        mstride = ((w + 31) // 32) * 4
        expected = 40 + 4 * colours + stride * h + mstride * h
        expect(label, size == expected, "%d bytes, expected %d" % (size, expected))
        expect(label, img_size in (0, stride * h + mstride * h), "biSizeImage %d" % img_size)
        if kind == 2:
            expect(label, f1 < w and f2 < h, "hotspot (%d, %d) outside the image" % (f1, f2))
        else:
            expect(label, f1 in (0, 1) and f2 in (0, bpp), "directory planes/bit count %d/%d" % (f1, f2))
            expect(label, ncol == (colours if colours < 256 else 0), "directory colour count %d" % ncol)
        if size != expected:
            continue
        andm = blob[40 + 4 * colours + stride * h:]
        transparent = sum(bin(andm[r * mstride + x // 8] >> (7 - x % 8) & 1).count("1")
                          for r in range(h) for x in range(w))
        expect(label, transparent < w * h, "every pixel is transparent")
        if need_transparent:
            expect(label, transparent > 0, "no transparent pixels")
        found.add((w, h, bpp))
    spans.sort()
    for (a, b), (c, d) in zip(spans, spans[1:]):
        expect(name, b <= c, "images overlap")
    for (w, h) in sizes:
        expect(name, any(f[0] == w and f[1] == h for f in found), "no valid %dx%d image" % (w, h))


# ---------------------------------------------------------------------------


def main():
    ap = argparse.ArgumentParser(description="Checks the generated pictures, sounds, cursors and icons.")
    ap.add_argument("--out", required=True, help="data folder written by make_assets.py")
    args = ap.parse_args()
    out = args.out
    res = os.path.join(out, "resources")
    snd = os.path.join(out, "sound")

    checks = [
        (os.path.join(out, "page.bmp"), lambda p, n: check_page_picture(p, n, text_area=True)),
        (os.path.join(out, "book.bmp"), check_page_picture),
        (os.path.join(out, "zvjezde.bmp"), check_loading_picture),
        (os.path.join(snd, "auzbillh.wav"), lambda p, n: check_wav(p, n, 2.0, 10.0)),
        (os.path.join(snd, "sBook.wav"), lambda p, n: check_wav(p, n, 0.08, 0.6)),
        (os.path.join(snd, "sList.wav"), lambda p, n: check_wav(p, n, 0.2, 0.8)),
        (os.path.join(snd, "fatiha.mp3"), lambda p, n: check_mp3(p, n, 20.0, 120.0)),
        (os.path.join(res, "pattern4000.bmp"), check_pattern),
        (os.path.join(res, "appicon.ico"), lambda p, n: check_icon_file(p, n, 1, [(32, 32), (16, 16)])),
        (os.path.join(res, "sounds.ico"), lambda p, n: check_icon_file(p, n, 1, [(32, 32), (16, 16)])),
        (os.path.join(res, "underlines.ico"), lambda p, n: check_icon_file(p, n, 1, [(32, 32), (16, 16)])),
    ]
    for k in range(1, 6):
        checks.append((os.path.join(res, "cursor%d.cur" % k),
                       lambda p, n: check_icon_file(p, n, 2, [(32, 32)])))
    for pid in MENU_PICTURE_IDS:
        checks.append((os.path.join(res, "menu%d.bmp" % pid), check_menu_picture))
    checks.append((os.path.join(res, "checkmark.ico"), check_checkmark))
    checks.append((os.path.join(res, "toolbar102.bmp"), check_toolbar))
    for path, check in checks:
        name = os.path.relpath(path, out)
        if not os.path.isfile(path):
            fail(name, "missing")
            continue
        try:
            check(path, name)
        except (struct.error, IndexError, ValueError, ZeroDivisionError) as e:
            fail(name, "cannot be read (%s)" % e)

    if problems:
        for p in problems:
            print("check_assets: " + p, file=sys.stderr)
        print("check_assets: %d problem(s) in %s" % (len(problems), out), file=sys.stderr)
        return 1
    print("check_assets: %d files OK in %s" % (len(checks), out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
