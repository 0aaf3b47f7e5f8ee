#!/usr/bin/env python3
"""Generates the reader's pictures, cue sounds, cursors and icons.

    make_assets.py --out out/data

writes below the output folder:

    page.bmp, book.bmp          396 x 516, 24 bits (the right page, the closed book)
    zvjezde.bmp                 800 x 600, 8 bits with colour table (loading screen)
    sound/auzbillh.wav, sBook.wav, sList.wav   16-bit mono PCM cues (synthesised with sox)
    sound/fatiha.mp3            the recitation of chapter 1 (espeak-ng, sox, lame; recitation.py)
    sound/fatiha.vtm            where each of its verses starts (verse timing file)
    test-data/verses/CCCVVV.mp3 the tests' reciter folder: a file a verse of chapters 1, 112-114
    resources/cursor1..5.cur, appicon.ico, sounds.ico, underlines.ico, pattern4000.bmp
    resources/menu1000.bmp ... menu1065.bmp   16 x 16, 16 colours (menu entry pictures)
    resources/checkmark.ico     16 x 16 and 32 x 32, 16 colours (checked menu entries)
    resources/toolbar102.bmp    760 x 34, 16 colours (34 x 34 toolbar button images)
    resources/tabcalc.ico, tabtext.ico, tabcal.ico, tabanim.ico   tab icons of the prayers dialog
    resources/bfolder_on.ico, bfolder_root.ico   icons of the folder-browse dialog
    resources/marvest.bmp       556 x 384, 256 colours (the installer's page picture)
    panim.dat                   44 frames of the praying animation (prayer_animation.py)
    resources/palette.bin       their 256-colour palette, three 16-bit values a colour
    resources/islam.txt         the introduction shown on the animation page
    generated/prayer_texts.rc   the words of each position and their meaning (string table)

Everything is drawn here from numbers: the only outside tools are sox (sound
synthesis) and ImageMagick's convert (only to rasterise the cover title with a
DejaVu font), and for the recitation espeak-ng and lame over the text of the
quran-json package. The output is the same, byte for byte, on every run.
"""

import argparse
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ left in the source tree

import menu_pictures  # noqa: E402  (the menu and toolbar pictures, drawn in their own module)
import prayer_animation  # noqa: E402  (panim.dat, its palette and the texts of the praying animation)
import prayer_icons  # noqa: E402  (the tab icons of the prayers dialog)
import folder_icons  # noqa: E402  (the icons of the folder-browse dialog)
import recitation  # noqa: E402  (the recitation of chapter 1, sound/fatiha.mp3)
# the distance shapes and the colour helpers, shared with the prayer pictures
from shapes import (cbyte, clamp, crescent, mix, nearest, palette_indices, regular_star,  # noqa: E402
                    rotated_square, sd_box, sd_circle, sd_inter, sd_outline, sd_polygon, sd_ring, sd_segment,
                    sd_shift, sd_sub, sd_union, smoothstep, with_box)

QURAN_JSON = os.path.join(HERE, "..", "textgen", "node_modules", "quran-json", "dist", "quran.json")

FONT_DIR = "/usr/share/fonts/truetype/dejavu"

# ---------------------------------------------------------------------------
# Deterministic noise (integer hashing: no dependence on Python's random module)
# ---------------------------------------------------------------------------


def hash01(ix, iy, seed):
    """A pseudo-random number in [0, 1) for a lattice point."""
    n = (ix * 374761393 + iy * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    n = ((n ^ (n >> 16)) * 2654435761) & 0xFFFFFFFF
    return (n ^ (n >> 15)) / 4294967296.0


class Rand:
    """Small xorshift generator for placing stars and ornaments."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 0x9E3779B9) & 0xFFFFFFFF or 1

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return s / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.next()


def noise_field(w, h, cell, seed):
    """Smooth value noise in [0, 1], one float per pixel (row-major)."""
    gw = int(w / cell) + 2
    gh = int(h / cell) + 2
    grid = [[hash01(i, j, seed) for i in range(gw)] for j in range(gh)]
    out = [0.0] * (w * h)
    xs = []
    for x in range(w):
        fx = x / cell
        ix = int(fx)
        t = fx - ix
        xs.append((ix, t * t * (3 - 2 * t)))
    for y in range(h):
        fy = y / cell
        iy = int(fy)
        u = fy - iy
        u = u * u * (3 - 2 * u)
        r0 = grid[iy]
        r1 = grid[iy + 1]
        base = y * w
        for x in range(w):
            ix, t = xs[x]
            a = r0[ix] + (r0[ix + 1] - r0[ix]) * t
            b = r1[ix] + (r1[ix + 1] - r1[ix]) * t
            out[base + x] = a + (b - a) * u
    return out


def fbm(w, h, cells, seed):
    """Sum of octaves of value noise, normalised to [0, 1]."""
    total = [0.0] * (w * h)
    amp_sum = 0.0
    amp = 1.0
    for k, cell in enumerate(cells):
        f = noise_field(w, h, cell, seed + 101 * k)
        for i in range(w * h):
            total[i] += amp * f[i]
        amp_sum += amp
        amp *= 0.55
    return [v / amp_sum for v in total]


# ---------------------------------------------------------------------------
# Float RGB(A) canvas
# ---------------------------------------------------------------------------


class Canvas:
    """Top-down float picture; colours 0..255, alpha 0..1 (for icons)."""

    def __init__(self, w, h, colour=(0, 0, 0), alpha=1.0):
        self.w, self.h = w, h
        n = w * h
        self.r = [float(colour[0])] * n
        self.g = [float(colour[1])] * n
        self.b = [float(colour[2])] * n
        self.a = [float(alpha)] * n

    def get(self, x, y):
        i = y * self.w + x
        return (self.r[i], self.g[i], self.b[i])

    def put(self, x, y, c, a=1.0):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.blend(y * self.w + x, c, a)

    def blend(self, i, c, a):
        if a <= 0:
            return
        if a >= 1:
            self.r[i], self.g[i], self.b[i] = c[0], c[1], c[2]
            self.a[i] = 1.0
            return
        # "over" compositing on a possibly transparent picture
        da = self.a[i]
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        k = a / oa
        self.r[i] += (c[0] - self.r[i]) * k
        self.g[i] += (c[1] - self.g[i]) * k
        self.b[i] += (c[2] - self.b[i]) * k
        self.a[i] = oa

    def fill(self, sdf, colour, bbox=None, alpha=1.0, soft=1.0):
        """Fill a shape; colour is an (r, g, b) or a function (x, y) -> (r, g, b)."""
        own = getattr(sdf, "bbox", None)
        if own is not None:
            # the shape's own box, widened by the soft edge, within the given one
            ob = (own[0] - 2 - soft, own[1] - 2 - soft, own[2] + 2 + soft, own[3] + 2 + soft)
            bbox = ob if bbox is None else (max(bbox[0], ob[0]), max(bbox[1], ob[1]),
                                            min(bbox[2], ob[2]), min(bbox[3], ob[3]))
        if bbox is None:
            bbox = (0, 0, self.w, self.h)
        x0, y0, x1, y1 = bbox
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        shader = colour if callable(colour) else None
        half = 0.5 * soft
        for y in range(y0, y1):
            py = y + 0.5
            row = y * self.w
            for x in range(x0, x1):
                d = sdf(x + 0.5, py)
                if d >= half:
                    continue
                cov = 1.0 if d <= -half else (half - d) / soft
                c = shader(x + 0.5, py) if shader else colour
                self.blend(row + x, c, cov * alpha)

    def multiply(self, x, y, k):
        i = y * self.w + x
        self.r[i] *= k
        self.g[i] *= k
        self.b[i] *= k

    def rgb_bytes_rows(self):
        """Rows top-down of clamped (r, g, b) integer triples."""
        for y in range(self.h):
            row = []
            base = y * self.w
            for x in range(self.w):
                i = base + x
                row.append((cbyte(self.r[i]), cbyte(self.g[i]), cbyte(self.b[i])))
            yield row


# ---------------------------------------------------------------------------
# File formats
# ---------------------------------------------------------------------------


def bmp_bytes(w, h, bpp, rows, palette=None):
    """A Windows BMP with a 40-byte BITMAPINFOHEADER, bottom-up, uncompressed.

    rows: top-down list of rows; each row is a list of (r, g, b) for 24 bits or
    of palette indices for 1, 4 and 8 bits.
    """
    stride = ((w * bpp + 31) // 32) * 4
    body = bytearray()
    for row in reversed(rows):
        line = bytearray()
        if bpp == 24:
            for (r, g, b) in row:
                line += bytes((b, g, r))
        elif bpp == 8:
            line += bytes(row)
        elif bpp == 4:
            for x in range(0, w, 2):
                hi = row[x]
                lo = row[x + 1] if x + 1 < w else 0
                line.append((hi << 4) | lo)
        elif bpp == 1:
            for x in range(0, w, 8):
                v = 0
                for k in range(8):
                    if x + k < w and row[x + k]:
                        v |= 0x80 >> k
                line.append(v)
        else:
            raise ValueError(bpp)
        line += bytes(stride - len(line))
        body += line
    colours = len(palette) if palette else 0
    table = bytearray()
    for (r, g, b) in (palette or []):
        table += bytes((b, g, r, 0))
    offset = 14 + 40 + len(table)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, 0, len(body), 2835, 2835, colours, 0)
    head = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    return head + info + bytes(table) + bytes(body)


# The sixteen colours of the standard VGA palette, in Windows order.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def median_cut(colours, count):
    """colours: dict (r, g, b) -> weight. Returns at most count colours."""
    boxes = [list(colours.items())]
    if not boxes[0]:
        return [(0, 0, 0)]

    def extent(box):
        spans = []
        for ch in range(3):
            vals = [c[ch] for c, _ in box]
            spans.append(max(vals) - min(vals))
        return spans

    def score(box, by_weight):
        span = max(extent(box))
        if len(box) < 2 or span == 0:
            return -1
        if by_weight:
            return span * math.sqrt(sum(wt for _, wt in box))
        return span

    while len(boxes) < count:
        by_weight = len(boxes) < count // 2
        scores = [score(b, by_weight) for b in boxes]
        k = max(range(len(boxes)), key=lambda i: (scores[i], -i))
        if scores[k] < 0:
            break
        box = boxes.pop(k)
        spans = extent(box)
        ch = spans.index(max(spans))
        box.sort(key=lambda cw: (cw[0][ch], cw[0]))
        total = sum(wt for _, wt in box)
        acc = 0
        cut = 1
        for i, (_, wt) in enumerate(box):
            acc += wt
            if acc >= total / 2:
                cut = max(1, min(len(box) - 1, i + 1))
                break
        boxes.insert(k, box[cut:])
        boxes.insert(k, box[:cut])
    out = []
    for box in boxes:
        tw = sum(wt for _, wt in box)
        out.append(tuple(cbyte(sum(c[ch] * wt for c, wt in box) / tw) for ch in range(3)))
    return out


def icon_image_bytes(w, h, bpp, pixels, mask, palette=None):
    """One image of an .ico/.cur file: BITMAPINFOHEADER (height doubled), colour
    table, XOR bits, AND bits. pixels: top-down rows of indices (1, 4, 8 bits)
    or (r, g, b, a) tuples (32 bits); mask: top-down rows of 0/1 (1 = transparent)."""
    stride = ((w * bpp + 31) // 32) * 4
    mstride = ((w + 31) // 32) * 4
    xor = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        if bpp == 32:
            for (r, g, b, a) in row:
                line += bytes((b, g, r, a))
        elif bpp == 8:
            line += bytes(row)
        elif bpp == 4:
            for x in range(0, w, 2):
                line.append((row[x] << 4) | (row[x + 1] if x + 1 < w else 0))
        elif bpp == 1:
            for x in range(0, w, 8):
                v = 0
                for k in range(8):
                    if x + k < w and row[x + k]:
                        v |= 0x80 >> k
                line.append(v)
        line += bytes(stride - len(line))
        xor += line
    andm = bytearray()
    for row in reversed(mask):
        line = bytearray()
        for x in range(0, w, 8):
            v = 0
            for k in range(8):
                if x + k < w and row[x + k]:
                    v |= 0x80 >> k
            line.append(v)
        line += bytes(mstride - len(line))
        andm += line
    ncol = len(palette) if palette else 0
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, bpp, 0, len(xor) + len(andm), 0, 0, 0, 0)
    table = bytearray()
    for (r, g, b) in (palette or []):
        table += bytes((b, g, r, 0))
    assert ncol in (0, 2, 16, 256)
    return info + bytes(table) + bytes(xor) + bytes(andm)


def icon_file_bytes(kind, entries):
    """kind 1 = icon, 2 = cursor. entries: list of (w, h, colour_count, planes_or_hx,
    bitcount_or_hy, image_bytes)."""
    out = bytearray(struct.pack("<HHH", 0, kind, len(entries)))
    offset = 6 + 16 * len(entries)
    blobs = bytearray()
    for (w, h, ncol, f1, f2, data) in entries:
        out += struct.pack("<BBBBHHII", w & 255, h & 255, ncol, 0, f1, f2, len(data), offset + len(blobs))
        blobs += data
    return bytes(out + blobs)


def wav_bytes(samples, rate, channels=1):
    data = struct.pack("<%dh" % len(samples), *samples)
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * channels * 2, channels * 2, 16)
    return (b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(data)) + b"WAVE"
            + b"fmt " + struct.pack("<I", len(fmt)) + fmt
            + b"data" + struct.pack("<I", len(data)) + data)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


# ---------------------------------------------------------------------------
# Text masks (ImageMagick + DejaVu)
# ---------------------------------------------------------------------------


def text_mask(text, font_file, pointsize, kerning=0):
    """Rasterises text to a grey coverage mask: (w, h, [0..1 floats])."""
    font = os.path.join(FONT_DIR, font_file)
    if not os.path.exists(font):
        sys.exit("make_assets: font %s is missing (package fonts-dejavu-core)" % font)
    convert = shutil.which("convert")
    if not convert:
        sys.exit("make_assets: ImageMagick's convert is missing (package imagemagick)")
    cmd = [convert, "-background", "black", "-fill", "white", "-font", font,
           "-pointsize", str(pointsize), "-kerning", str(kerning),
           "label:" + text, "-trim", "+repage", "-depth", "8", "pgm:-"]
    data = subprocess.run(cmd, check=True, stdout=subprocess.PIPE,
                          env=dict(os.environ, LC_ALL="C.UTF-8")).stdout
    # binary PGM: P5 <w> <h> <max> <pixels>
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            while data[pos:pos + 1] not in (b"\n", b""):
                pos += 1
            continue
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    if fields[0] != b"P5":
        sys.exit("make_assets: unexpected output from convert")
    w, h, mx = int(fields[1]), int(fields[2]), int(fields[3])
    pix = data[pos:pos + w * h]
    return w, h, [v / mx for v in pix]


def draw_text(canvas, mask, x0, y0, shader, alpha=1.0):
    w, h, cov = mask
    for y in range(h):
        for x in range(w):
            a = cov[y * w + x]
            if a > 0:
                px, py = x0 + x, y0 + y
                if 0 <= px < canvas.w and 0 <= py < canvas.h:
                    canvas.blend(py * canvas.w + px, shader(px + 0.5, py + 0.5), a * alpha)


# ---------------------------------------------------------------------------
# page.bmp: the right-hand page (spine on the left edge)
# ---------------------------------------------------------------------------

PAGE_W, PAGE_H = 396, 516
PAPER = (246, 238, 217)
PAPER_EDGE = (226, 209, 172)
INK_GOLD_DARK = (118, 82, 34)
INK_GOLD = (176, 132, 58)
GOLD_WASH = (226, 200, 138)

# Frame geometry (pixel edges). The text of this page runs from x 28 to 378
# and, on the mirrored left page, from x 17 to 367 of this picture; vertically
# from y 29 down to the page number at y 489..504. The frame is symmetric about
# the middle of the page and keeps clear of both columns.
FRAME_OUT = (8, 8, 388, 514)       # outer edge of the 2-pixel outer rule
FRAME_BAND = (10, 10, 386, 512)    # band between the rules
FRAME_IN = (14, 14, 382, 508)      # inner edge of the band = outer edge of the 1-pixel inner rule
PAGE_CENTRE_X = 198.0


def paper_canvas(w, h, seed, base, edge, mottle=0.030, grain=0.018):
    """Paper: base tone with low-frequency mottling, fine grain and aged edges."""
    c = Canvas(w, h, base)
    low = fbm(w, h, [90, 40, 17], seed)
    fine = noise_field(w, h, 3.0, seed + 7)
    for y in range(h):
        for x in range(w):
            i = y * w + x
            # distance to the three free edges (top, bottom, outer right)
            d = min(y, h - 1 - y, w - 1 - x)
            age = (1.0 - smoothstep(0, 34, d)) ** 1.6
            m = (low[i] - 0.5) * 2 * mottle + (fine[i] - 0.5) * grain \
                + (hash01(x, y, seed + 3) - 0.5) * 0.012
            col = mix(base, edge, 0.25 * (low[i] - 0.3) + age * 0.85)
            k = 1.0 + m - age * 0.05
            c.r[i], c.g[i], c.b[i] = col[0] * k, col[1] * k, col[2] * k
    return c


def rect_frame_sdf(outer, inner):
    """Region between two axis-aligned rectangles."""
    return sd_sub(sd_box(*outer), sd_box(*inner))


def frame_strips(outer, inner, pad=3):
    """Four boxes that cover a rectangular frame without overlapping, so that a
    frame is drawn without visiting the whole picture inside it."""
    ox0, oy0, ox1, oy1 = outer
    ix0, iy0, ix1, iy1 = inner
    return [(ox0 - pad, oy0 - pad, ox1 + pad, iy0 + pad),
            (ox0 - pad, iy1 - pad, ox1 + pad, oy1 + pad),
            (ox0 - pad, iy0 + pad, ix0 + pad, iy1 - pad),
            (ix1 - pad, iy0 + pad, ox1 + pad, iy1 - pad)]


def fill_frame(c, outer, inner, colour, alpha=1.0):
    f = rect_frame_sdf(outer, inner)
    f.bbox = None
    for b in frame_strips(outer, inner):
        c.fill(f, colour, b, alpha=alpha)


def lozenge(cx, cy, hx, hy):
    return sd_polygon([(cx, cy - hy), (cx + hx, cy), (cx, cy + hy), (cx - hx, cy)])


def make_page():
    w, h = PAGE_W, PAGE_H
    c = paper_canvas(w, h, 11, PAPER, PAPER_EDGE)

    bx0, by0, bx1, by1 = FRAME_BAND
    ix0, iy0, ix1, iy1 = FRAME_IN
    # gilded band between the rules, translucent so the paper shows through
    fill_frame(c, FRAME_BAND, FRAME_IN, GOLD_WASH, alpha=0.55)
    # a chain of small beads along the band
    mid_l, mid_r = (bx0 + ix0) / 2, (ix1 + bx1) / 2
    mid_t, mid_b = (by0 + iy0) / 2, (iy1 + by1) / 2
    beads = []
    n = int((mid_b - mid_t) / 6)
    step = (mid_b - mid_t) / n
    for k in range(1, n):
        beads.append((mid_l, mid_t + k * step))
        beads.append((mid_r, mid_t + k * step))
    n = int((mid_r - mid_l) / 6)
    step = (mid_r - mid_l) / n
    for k in range(1, n):
        beads.append((mid_l + k * step, mid_t))
        beads.append((mid_l + k * step, mid_b))
    for (x, y) in beads:
        c.fill(sd_circle(x, y, 1.05), INK_GOLD, (x - 3, y - 3, x + 3, y + 3), alpha=0.9)
    # the two rules
    fill_frame(c, FRAME_OUT, FRAME_BAND, INK_GOLD_DARK, alpha=0.92)
    fill_frame(c, FRAME_IN, (ix0 + 1, iy0 + 1, ix1 - 1, iy1 - 1), INK_GOLD_DARK, alpha=0.85)

    # corner pieces: a gold square over the crossing of the bands with a diamond
    for (cx, cy) in ((mid_l, mid_t), (mid_r, mid_t), (mid_l, mid_b), (mid_r, mid_b)):
        sq = sd_box(cx - 5.5, cy - 5.5, cx + 5.5, cy + 5.5)
        box = (cx - 8, cy - 8, cx + 8, cy + 8)
        c.fill(sq, PAPER, box)
        c.fill(sq, GOLD_WASH, box, alpha=0.8)
        c.fill(sd_outline(sq, 0.55), INK_GOLD_DARK, box)
        c.fill(lozenge(cx, cy, 3.6, 3.6), INK_GOLD_DARK, box)
        c.fill(sd_circle(cx, cy, 0.9), GOLD_WASH, box)

    # lozenges in the middle of each side
    def side_piece(cx, cy, hx, hy):
        box = (cx - hx - 3, cy - hy - 3, cx + hx + 3, cy + hy + 3)
        outer = lozenge(cx, cy, hx, hy)
        c.fill(outer, PAPER, box)
        c.fill(outer, GOLD_WASH, box, alpha=0.85)
        c.fill(sd_outline(outer, 0.55), INK_GOLD_DARK, box)
        c.fill(lozenge(cx, cy, hx * 0.45, hy * 0.45), INK_GOLD, box)
        for s in (-1, 1):
            # small dots leading away along the band
            if hx > hy:
                c.fill(sd_circle(cx + s * (hx + 3.5), cy, 1.3), INK_GOLD_DARK)
            else:
                c.fill(sd_circle(cx, cy + s * (hy + 3.5), 1.3), INK_GOLD_DARK)

    side_piece(PAGE_CENTRE_X, mid_t, 13, 6.0)
    side_piece(PAGE_CENTRE_X, mid_b, 10, 4.2)
    side_piece(mid_l, (mid_t + mid_b) / 2, 4.2, 12)
    side_piece(mid_r, (mid_t + mid_b) / 2, 4.2, 12)

    # the page curves into the binding: shade towards the spine at x = 0
    for x in range(0, 60):
        k = 1.0 - 0.50 * math.exp(-x / 4.5) - 0.09 * math.exp(-x / 20.0)
        # a faint sheen where the paper bends up from the gutter
        k += 0.02 * math.exp(-((x - 6) / 4.0) ** 2)
        for y in range(h):
            c.multiply(x, y, k)
    # edges of the pages below this one, at the outer edge
    stack = {395: 0.74, 394: 0.98, 393: 0.88, 392: 0.99}
    for x, k in stack.items():
        for y in range(h):
            c.multiply(x, y, k)
    for y in (0, h - 1):
        for x in range(w):
            c.multiply(x, y, 0.9)
    return c


# ---------------------------------------------------------------------------
# book.bmp: the closed book's front cover (spine on the left)
# ---------------------------------------------------------------------------

LEATHER = (24, 86, 58)
LEATHER_DARK = (10, 48, 32)
GOLD_LO = (142, 98, 30)
GOLD_HI = (252, 218, 128)
COVER_SHADOW = (4, 22, 14)
COVER_CX = 207.0        # middle of the board (x 19..395)
COVER_CY = 292.0        # centre of the medallion


def gold_shader(x, y):
    # a metallic sheen: broad diagonal bands between dark and bright gold
    t = 0.5 + 0.5 * math.sin((x * 0.55 + y) / 21.0) * math.cos((x - y * 0.3) / 47.0)
    return mix(GOLD_LO, GOLD_HI, 0.25 + 0.75 * t)


def gold_fill(c, sdf, bbox, shadow=True):
    """Tooled gold: a dark impression offset down-right, then the gilding."""
    x0, y0, x1, y1 = bbox
    if shadow:
        c.fill(sd_shift(sdf, 0.9, 1.1), COVER_SHADOW, (x0, y0, x1 + 2, y1 + 2), alpha=0.75)
    c.fill(sdf, gold_shader, bbox)


def gold_frame(c, outer, inner):
    f = rect_frame_sdf(outer, inner)
    f.bbox = None
    shade = sd_shift(f, 0.9, 1.1)
    shade.bbox = None
    strips = frame_strips(outer, inner, pad=4)
    for b in strips:
        c.fill(shade, COVER_SHADOW, b, alpha=0.75)
    for b in strips:
        c.fill(f, gold_shader, b)


def make_cover():
    w, h = PAGE_W, PAGE_H
    c = Canvas(w, h, LEATHER)
    low = fbm(w, h, [70, 26, 9], 23)
    grain = noise_field(w, h, 1.7, 29)
    for y in range(h):
        for x in range(w):
            i = y * w + x
            t = low[i]
            col = mix(LEATHER_DARK, LEATHER, 0.35 + 0.9 * t)
            k = 1.0 + (grain[i] - 0.5) * 0.22 + (hash01(x, y, 31) - 0.5) * 0.06
            # the board's edges are rounded: darker towards them
            d = min(y, h - 1 - y, w - 1 - x)
            k *= 0.62 + 0.38 * smoothstep(0, 9, d)
            if 3 <= d <= 5:
                k *= 1.10
            c.r[i], c.g[i], c.b[i] = col[0] * k, col[1] * k, col[2] * k
    # the spine wraps round the left edge; the hinge is a groove at x 16..19
    for x in range(0, 26):
        if x < 15:
            k = 0.55 + 0.45 * math.sin(math.pi * (x + 1) / 16.0) ** 0.7
        elif x < 17:
            k = 0.45
        elif x < 19:
            k = 0.65
        elif x < 21:
            k = 1.18
        else:
            k = 1.0
        for y in range(h):
            c.multiply(x, y, k)

    # frame: outer rule, a band of small lozenges, inner rule
    half_w = 170.0
    top, bottom = 24.0, 492.0
    outer = (COVER_CX - half_w, top, COVER_CX + half_w, bottom)

    def inset(r, d):
        return (r[0] + d, r[1] + d, r[2] - d, r[3] - d)

    gold_frame(c, outer, inset(outer, 2.2))
    band_in = inset(outer, 14)
    gold_frame(c, inset(band_in, -1.2), band_in)
    gold_frame(c, inset(band_in, 5), inset(band_in, 6))
    # lozenge chain in the band
    mx0, my0 = outer[0] + 7.6, outer[1] + 7.6
    mx1, my1 = outer[2] - 7.6, outer[3] - 7.6
    for (ax, ay, bx, by) in ((mx0, my0, mx1, my0), (mx0, my1, mx1, my1),
                             (mx0, my0, mx0, my1), (mx1, my0, mx1, my1)):
        length = math.hypot(bx - ax, by - ay)
        n = int(length / 13)
        horizontal = ay == by
        for k in range(1, n):
            px = ax + (bx - ax) * k / n
            py = ay + (by - ay) * k / n
            hx, hy = (4.6, 3.2) if horizontal else (3.2, 4.6)
            gold_fill(c, lozenge(px, py, hx, hy), (px - 6, py - 6, px + 6, py + 6))
    # corner squares with an eight-pointed star
    for (px, py) in ((mx0, my0), (mx1, my0), (mx0, my1), (mx1, my1)):
        bb = (px - 10, py - 10, px + 10, py + 10)
        c.fill(sd_box(px - 7.5, py - 7.5, px + 7.5, py + 7.5), LEATHER_DARK, bb)
        gold_fill(c, sd_outline(sd_box(px - 7, py - 7, px + 7, py + 7), 0.8), bb)
        star = sd_union(sd_polygon(rotated_square(px, py, 3.9, 0)),
                        sd_polygon(rotated_square(px, py, 3.9, math.pi / 4)))
        gold_fill(c, star, bb)
    # corner sprays inside the frame: three leaves fanning out from the corner
    fr = inset(band_in, 9)
    for (px, py, sx, sy) in ((fr[0], fr[1], 1, 1), (fr[2], fr[1], -1, 1),
                             (fr[0], fr[3], 1, -1), (fr[2], fr[3], -1, -1)):
        bb = (min(px, px + sx * 56) - 2, min(py, py + sy * 56) - 2,
              max(px, px + sx * 56) + 2, max(py, py + sy * 56) + 2)
        base = math.atan2(sy, sx)
        for (turn, r0, r1, width) in ((0.0, 8, 50, 7.0), (-0.5, 10, 31, 4.2), (0.5, 10, 31, 4.2)):
            a = base + turn
            ux, uy = math.cos(a), math.sin(a)
            nx, ny = -uy, ux
            rm = r0 + (r1 - r0) * 0.45
            mid = (px + ux * rm, py + uy * rm)
            leaf = sd_polygon([(px + ux * r0, py + uy * r0),
                               (mid[0] + nx * width, mid[1] + ny * width),
                               (px + ux * r1, py + uy * r1),
                               (mid[0] - nx * width, mid[1] - ny * width)])
            gold_fill(c, leaf, bb)
            if turn == 0.0:
                c.fill(sd_circle(mid[0], mid[1], 2.2), LEATHER_DARK, bb)
        gold_fill(c, sd_circle(px + sx * 5, py + sy * 5, 2.4), bb)

    # central medallion
    cx, cy = COVER_CX, COVER_CY
    bb = (cx - 90, cy - 90, cx + 90, cy + 90)
    gold_fill(c, sd_ring(cx, cy, 80, 1.3), bb)
    for k in range(48):
        a = 2 * math.pi * k / 48
        px, py = cx + 74 * math.cos(a), cy + 74 * math.sin(a)
        gold_fill(c, sd_circle(px, py, 1.5), (px - 4, py - 4, px + 4, py + 4))
    # eight petals between the star's points
    for k in range(8):
        a = 2 * math.pi * (k + 0.5) / 8 - math.pi / 2
        r0, r1 = 44, 68
        p0 = (cx + r0 * math.cos(a), cy + r0 * math.sin(a))
        p1 = (cx + r1 * math.cos(a), cy + r1 * math.sin(a))
        pm = (cx + 57 * math.cos(a), cy + 57 * math.sin(a))
        nx, ny = -math.sin(a) * 5.5, math.cos(a) * 5.5
        petal = sd_polygon([p0, (pm[0] + nx, pm[1] + ny), p1, (pm[0] - nx, pm[1] - ny)])
        gold_fill(c, petal, bb)
    star_outer = sd_union(sd_polygon(rotated_square(cx, cy, 46, 0)),
                          sd_polygon(rotated_square(cx, cy, 46, math.pi / 4)))
    star_inner = sd_union(sd_polygon(rotated_square(cx, cy, 40, 0)),
                          sd_polygon(rotated_square(cx, cy, 40, math.pi / 4)))
    gold_fill(c, star_outer, bb)
    c.fill(star_inner, LEATHER_DARK, bb)
    gold_fill(c, sd_outline(star_inner, 0.7), bb, shadow=False)
    gold_fill(c, sd_ring(cx, cy, 27, 1.4), bb)
    # a crescent and a small star at the heart
    gold_fill(c, crescent(cx - 3, cy, 17, 7.5, -3.5, 14.5), bb)
    gold_fill(c, sd_polygon(regular_star(cx + 8, cy - 2, 6.5, 2.6, 5, -math.pi / 2)), bb)

    # the title
    title = text_mask("The Holy Qur\u2019an", "DejaVuSerif-Bold.ttf", 27)
    tw, th, _ = title
    tx = int(round(COVER_CX - tw / 2))
    ty = 118
    draw_text(c, title, tx + 1, ty + 1, lambda x, y: COVER_SHADOW, alpha=0.8)
    draw_text(c, title, tx, ty, lambda x, y: mix(GOLD_HI, GOLD_LO, clamp((y - ty) / th) * 0.7))
    # rules under and over the title
    for yy in (ty - 22, ty + th + 18):
        line = sd_union(sd_segment(COVER_CX - 78, yy, COVER_CX - 12, yy, 0.8),
                        sd_segment(COVER_CX + 12, yy, COVER_CX + 78, yy, 0.8),
                        lozenge(COVER_CX, yy, 7, 4))
        gold_fill(c, line, (COVER_CX - 82, yy - 6, COVER_CX + 82, yy + 6))
    # a small ornament below the medallion
    yy = COVER_CY + 118
    orn = sd_union(lozenge(COVER_CX, yy, 10, 6), sd_segment(COVER_CX - 46, yy, COVER_CX + 46, yy, 0.8),
                   sd_circle(COVER_CX - 52, yy, 2.2), sd_circle(COVER_CX + 52, yy, 2.2))
    gold_fill(c, orn, (COVER_CX - 58, yy - 8, COVER_CX + 58, yy + 8))
    c.fill(sd_circle(COVER_CX, yy, 1.8), LEATHER_DARK, (COVER_CX - 4, yy - 4, COVER_CX + 4, yy + 4))
    return c


# ---------------------------------------------------------------------------
# zvjezde.bmp: the loading screen, a night sky over a mosque (8 bits, 256 colours)
# ---------------------------------------------------------------------------

SKY_W, SKY_H = 800, 600
# The loading caption (at y 529) and the progress blocks (y 557..579, x 184..600)
# are drawn in light blue over the ground, which stays plain black below y 512.
GROUND_TOP = 512


def ground_line(x):
    return 496 + 5.0 * math.sin(x / 83.0 + 0.7) + 3.0 * math.sin(x / 29.0 + 2.1)


def palm(parts, x, y, height, lean):
    """A palm tree silhouette as distance shapes appended to parts."""
    top = (x + lean, y - height)
    steps = 6
    for k in range(steps):
        t0, t1 = k / steps, (k + 1) / steps
        ax = x + lean * t0 * t0
        bx = x + lean * t1 * t1
        parts.append(sd_segment(ax, y - height * t0, bx, y - height * t1, 3.2 - 1.6 * t1))
    for k in range(8):
        a = -math.pi / 2 + (k - 3.5) * 0.42
        length = 34 - abs(k - 3.5) * 2.5
        px, py = top
        for s in range(5):
            # each frond droops as it goes out
            a2 = a + (0.10 * s if math.cos(a) > 0 else -0.10 * s)
            droop = 0.22 * s
            dx = math.cos(a2) * length / 5
            dy = math.sin(a2) * length / 5 + droop * length / 10
            parts.append(sd_segment(px, py, px + dx, py + dy, 2.0 - 0.32 * s))
            px, py = px + dx, py + dy


def mosque_parts():
    parts = []
    cx = 400.0
    # prayer hall, drum and the main onion dome
    parts.append(sd_box(296, 452, 504, 520))
    parts.append(sd_box(340, 420, 460, 456))
    parts.append(sd_union(sd_circle(cx, 392, 54),
                          sd_polygon([(cx - 50, 380), (cx + 50, 380), (cx, 318)])))
    parts.append(sd_box(cx - 56, 414, cx + 56, 424))
    parts.append(sd_segment(cx, 322, cx, 300, 1.4))
    parts.append(sd_circle(cx, 308, 3.2))
    parts.append(crescent(cx, 291, 7.0, 3.6, -2.2, 5.6))
    # side domes
    for sx in (-1, 1):
        dx = cx + sx * 78
        parts.append(sd_box(dx - 30, 440, dx + 30, 460))
        parts.append(sd_union(sd_circle(dx, 436, 24), sd_polygon([(dx - 22, 430), (dx + 22, 430), (dx, 400)])))
        parts.append(sd_segment(dx, 404, dx, 392, 1.0))
        parts.append(sd_circle(dx, 392, 2.2))
    # two minarets
    for mx in (cx - 142, cx + 142):
        parts.append(sd_box(mx - 7, 292, mx + 7, 520))
        parts.append(sd_box(mx - 9, 440, mx + 9, 520))
        for by in (352, 412):
            parts.append(sd_box(mx - 13, by, mx + 13, by + 5))
            parts.append(sd_polygon([(mx - 13, by + 5), (mx + 13, by + 5), (mx + 7, by + 12), (mx - 7, by + 12)]))
        parts.append(sd_box(mx - 9, 288, mx + 9, 294))
        parts.append(sd_polygon([(mx - 9, 290), (mx + 9, 290), (mx, 246)]))
        parts.append(sd_segment(mx, 250, mx, 236, 1.0))
        parts.append(crescent(mx, 230, 4.6, 2.4, -1.5, 3.7))
    # low buildings and palms on both sides
    for (bx0, bx1, top, dome) in ((150, 236, 470, 26), (560, 650, 466, 0), (660, 720, 480, 18), (86, 140, 484, 0)):
        parts.append(sd_box(bx0, top, bx1, 520))
        if dome:
            mid = (bx0 + bx1) / 2
            parts.append(sd_circle(mid, top, dome * 0.8))
    palm(parts, 56, 500, 96, -14)
    palm(parts, 752, 500, 110, 16)
    palm(parts, 143, 486, 62, -9)
    return parts


def window_parts():
    wins = []
    for k in range(5):
        x = 320 + 40 * k
        wins.append(sd_union(sd_box(x - 4, 476, x + 4, 492), sd_circle(x, 476, 4)))
    for mx in (258.0, 542.0):
        wins.append(sd_union(sd_box(mx - 2, 324, mx + 2, 333), sd_circle(mx, 324, 2)))
        wins.append(sd_union(sd_box(mx - 2, 384, mx + 2, 394), sd_circle(mx, 384, 2)))
    for x in (172, 196, 214, 584, 604, 626, 676, 700):
        wins.append(sd_box(x - 3, 490, x + 3, 498))
    return wins


def make_sky():
    w, h = SKY_W, SKY_H
    c = Canvas(w, h, (0, 0, 0))
    neb = fbm(w, h, [160, 70, 28], 41)
    patch = fbm(w, h, [40, 14], 47)
    # the Milky Way: a band from the upper left towards the lower right
    ax, ay, bx, by = -60.0, 60.0, 860.0, 430.0
    ll = math.hypot(bx - ax, by - ay)
    nx, ny = -(by - ay) / ll, (bx - ax) / ll
    top_col, mid_col, low_col = (2, 4, 16), (7, 15, 40), (26, 44, 88)
    for y in range(h):
        t = y / 500.0
        base = mix(top_col, mid_col, smoothstep(0, 0.75, t))
        base = mix(base, low_col, smoothstep(0.55, 1.0, t) ** 1.6)
        for x in range(w):
            i = y * w + x
            d = (x - ax) * nx + (y - ay) * ny
            band = math.exp(-(d / 70.0) ** 2)
            lane = 1.0 - 0.55 * math.exp(-((d + 8) / 14.0) ** 2) * patch[i]
            glow = band * lane * (0.35 + 0.9 * neb[i]) * 0.9
            k = 1.0 + (neb[i] - 0.5) * 0.25
            c.r[i] = base[0] * k + 30 * glow
            c.g[i] = base[1] * k + 34 * glow
            c.b[i] = base[2] * k + 52 * glow

    # the moon's halo
    mcx, mcy, mr = 652.0, 104.0, 30.0
    reach = 260.0
    floor = math.exp(-(reach - mr) / 55.0)
    for y in range(0, int(mcy + reach)):
        for x in range(int(mcx - reach), w):
            d = math.hypot(x - mcx, y - mcy)
            if d >= reach:
                continue
            g = 26.0 * (math.exp(-max(0.0, d - mr) / 55.0) - floor)
            i = y * w + x
            c.r[i] += g * 0.9
            c.g[i] += g * 0.95
            c.b[i] += g * 1.05

    # stars: many faint ones, more of them along the Milky Way, a few bright
    def add(x, y, col, amount):
        if 0 <= x < w and 0 <= y < h and amount > 0:
            i = y * w + x
            c.r[i] += col[0] * amount
            c.g[i] += col[1] * amount
            c.b[i] += col[2] * amount

    tints = [(200, 215, 255), (255, 255, 255), (255, 244, 214), (255, 218, 170), (214, 226, 255)]
    rnd = Rand(53)
    stars = []
    for k in range(2200):
        if k < 1300:
            x, y = rnd.uniform(0, w), rnd.uniform(0, 470)
        else:
            # near the band
            t = rnd.next()
            off = (rnd.next() + rnd.next() + rnd.next() - 1.5) * 70
            x = ax + (bx - ax) * t + nx * off
            y = ay + (by - ay) * t + ny * off
        m = rnd.next() ** 3.2
        tint = tints[int(rnd.next() * len(tints)) % len(tints)]
        stars.append((x, y, m, tint))
    for k in range(28):
        stars.append((rnd.uniform(10, w - 10), rnd.uniform(8, 400), 1.6 + rnd.next() * 1.6,
                      tints[k % len(tints)]))
    for (x, y, m, tint) in stars:
        if y > 505 or math.hypot(x - mcx, y - mcy) < mr + 6:
            continue
        sigma = 0.45 + 0.35 * min(m, 1.0)
        peak = 0.25 + 0.75 * min(m, 1.0)
        r = 2 if m < 1.0 else 3
        ix, iy = int(x), int(y)
        for yy in range(iy - r, iy + r + 1):
            for xx in range(ix - r, ix + r + 1):
                d2 = (xx + 0.5 - x) ** 2 + (yy + 0.5 - y) ** 2
                add(xx, yy, tint, peak * math.exp(-d2 / (2 * sigma * sigma)))
        if m >= 1.0:
            # halo and four faint rays
            for yy in range(iy - 7, iy + 8):
                for xx in range(ix - 7, ix + 8):
                    d = math.hypot(xx + 0.5 - x, yy + 0.5 - y)
                    add(xx, yy, tint, 0.10 * m * math.exp(-d / 2.2))
            length = int(4 + 3 * m)
            for s in range(2, length):
                f = 0.35 * m * (1 - s / length) ** 1.5
                add(ix + s, iy, tint, f)
                add(ix - s, iy, tint, f)
                add(ix, iy + s, tint, f)
                add(ix, iy - s, tint, f)

    # the crescent moon, lit from the lower right
    moon = crescent(mcx, mcy, mr, -12.0, -7.0, 27.0)
    moon_lo, moon_hi = (206, 196, 160), (255, 248, 220)
    mottle = noise_field(64, 64, 5.0, 59)

    def moon_shader(x, y):
        t = clamp(0.5 + ((x - mcx) * 0.6 + (y - mcy) * 0.4) / (2 * mr))
        col = mix(moon_lo, moon_hi, t)
        mx_, my_ = int(x - mcx + 32) % 64, int(y - mcy + 32) % 64
        k = 0.94 + 0.08 * mottle[my_ * 64 + mx_]
        return (col[0] * k, col[1] * k, col[2] * k)
    c.fill(moon, moon_shader, (mcx - mr - 2, mcy - mr - 2, mcx + mr + 2, mcy + mr + 2))

    # a faint glow over the horizon behind the town
    for y in range(380, 520):
        g = math.exp(-(505 - y) / 45.0) if y <= 505 else 1.0
        for x in range(w):
            i = y * w + x
            k = 0.7 + 0.3 * math.exp(-((x - 400) / 260.0) ** 2)
            c.r[i] += 16 * g * k
            c.g[i] += 14 * g * k
            c.b[i] += 20 * g * k

    # the silhouette: ground, mosque, houses and palms, all black
    black = (0, 0, 0)
    for x in range(w):
        gy = ground_line(x)
        for y in range(int(gy) - 1, h):
            cov = clamp(y + 1 - gy)
            c.put(x, y, black, cov if y < gy + 1 else 1.0)
    for f in mosque_parts():
        c.fill(f, black, (0, 220, w, GROUND_TOP + 8))
    glow = (255, 200, 120)
    for f in window_parts():
        c.fill(f, glow, (0, 300, w, 505), alpha=0.72)
    # a little noise so the smooth glows do not fall into rings once reduced
    # to 256 colours; the black silhouette stays exactly black
    for i in range(w * h):
        if c.r[i] + c.g[i] + c.b[i] > 0.5:
            n = (hash01(i % w, i // w, 61) - 0.5) * 2.2
            c.r[i] += n
            c.g[i] += n
            c.b[i] += n * 1.3
    return c


def quantise(c, count=256):
    """Median-cut palette for a canvas; returns (palette, top-down index rows)."""
    hist = {}
    rows = list(c.rgb_bytes_rows())
    for row in rows:
        for col in row:
            hist[col] = hist.get(col, 0) + 1
    pal = median_cut(hist, count)
    pal = sorted(set(pal), key=lambda p: (0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2], p))
    if (0, 0, 0) not in pal:
        pal[0] = (0, 0, 0)
    while len(pal) < count:
        pal.append((0, 0, 0))
    return pal, palette_indices(pal, rows)


# ---------------------------------------------------------------------------
# Cue sounds (sox synthesis; 16-bit mono PCM at 22050 Hz)
# ---------------------------------------------------------------------------

RATE = 22050
RAW = ["-t", "raw", "-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer", "-L"]
# Lengths in samples: the opening cue 5.71 s, the page turn 0.375 s, the book
# 0.125 s (so the files have the sizes listed for the installer's archive).
AUZBILLH_SAMPLES = 125911
SLIST_SAMPLES = 8277
SBOOK_SAMPLES = 2764


class Sox:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0
        self.exe = shutil.which("sox")
        if not self.exe:
            sys.exit("make_assets: sox is missing (package sox)")

    def tmp(self):
        self.count += 1
        return os.path.join(self.folder, "part%03d.raw" % self.count)

    def run(self, inputs, effects, mix=False):
        """One sox call: -R makes the noise generators repeatable, -D turns off dither."""
        out = self.tmp()
        cmd = [self.exe, "-R", "-D", "-V1"]
        if mix:
            cmd.append("-m")
        if not inputs:
            cmd += ["-n"]
        for path in inputs:
            cmd += RAW + [path]
        cmd += RAW + [out] + effects
        subprocess.run(cmd, check=True)
        return out

    def synth(self, seconds, kind, effects):
        return self.run([], ["synth", "%.4f" % seconds] + kind + effects)

    def mix(self, paths, effects=()):
        if len(paths) == 1:
            return self.run(paths, list(effects))
        return self.run(paths, list(effects), mix=True)


def read_raw(path):
    with open(path, "rb") as f:
        data = f.read()
    n = len(data) // 2
    return list(struct.unpack("<%dh" % n, data[:n * 2]))


def finish(samples, count, fade_in=16, fade_out=200):
    """Exactly count samples, with short fades so the cue starts and ends at rest."""
    s = samples[:count] + [0] * max(0, count - len(samples))
    for i in range(min(fade_in, count)):
        s[i] = int(s[i] * i / fade_in)
    for i in range(min(fade_out, count)):
        k = count - 1 - i
        s[k] = int(s[k] * i / fade_out)
    return s


def make_opening(sx):
    """A calm D major swell with a few soft bell strokes, about 5.7 s."""
    length = AUZBILLH_SAMPLES / RATE
    parts = []
    # the pad: five voices swelling in and fading out; the upper three get a
    # slow, gentle tremolo each at its own rate so the chord breathes a little
    for (freq, vol, wobble) in ((146.83, 0.46, None), (220.00, 0.32, None), (293.66, 0.26, "0.23"),
                                (369.99, 0.18, "0.31"), (440.00, 0.15, "0.17")):
        effects = ["fade", "q", "1.9", "%.4f" % length, "2.6", "vol", "%.3f" % vol]
        if wobble:
            effects = ["tremolo", wobble, "18"] + effects
        parts.append(sx.synth(length, ["sine", "%.3f" % freq], effects))
    # bell strokes: fundamental plus two inharmonic partials, decaying
    strokes = ((0.25, 587.33, 0.34), (1.35, 880.00, 0.22), (2.35, 739.99, 0.24), (3.30, 587.33, 0.20))
    for (at, freq, vol) in strokes:
        for (ratio, amp, keep) in ((1.0, 1.0, 1.0), (2.76, 0.28, 0.55), (5.40, 0.09, 0.3)):
            # higher partials die away sooner, as on a real bell
            ring = min(2.6 * keep, length - at)
            parts.append(sx.synth(ring, ["sine", "%.3f" % (freq * ratio)],
                                  ["fade", "l", "0.006", "%.4f" % ring, "%.4f" % (ring - 0.006),
                                   "fade", "l", "0", "%.4f" % ring, "%.4f" % (ring * 0.75),
                                   "vol", "%.3f" % (vol * amp), "pad", "%.3f" % at]))
    mixed = sx.mix(parts, ["reverb", "45", "40", "85", "100", "12", "-3",
                           "lowpass", "5000", "gain", "-n", "-5"])
    return finish(read_raw(mixed), AUZBILLH_SAMPLES, fade_out=2000)


def make_page_turn(sx):
    """A paper swish: band-passed noise that rises and falls, with a soft flap at the end."""
    length = SLIST_SAMPLES / RATE
    parts = []
    # overlapping rustles whose band moves up and back down as the sheet sweeps over
    for (at, dur, centre, rate, vol) in ((0.00, 0.16, "1900", "29", 0.55), (0.07, 0.17, "2900", "41", 0.8),
                                         (0.15, 0.16, "3600", "33", 0.75), (0.23, 0.12, "2400", "47", 0.5)):
        parts.append(sx.synth(dur, ["pinknoise"],
                              ["bandpass", centre, "1.1q", "tremolo", rate, "55",
                               "fade", "h", "%.3f" % (dur * 0.4), "%.3f" % dur, "%.3f" % (dur * 0.55),
                               "vol", "%.2f" % vol, "pad", "%.3f" % at]))
    parts.append(sx.synth(length * 0.8, ["whitenoise"],
                          ["highpass", "5000", "fade", "h", "0.09", "%.4f" % (length * 0.8), "0.16", "vol", "0.12"]))
    # the sheet settling on the other side
    parts.append(sx.synth(0.06, ["brownnoise"],
                          ["lowpass", "700", "fade", "l", "0.004", "0.06", "0.05", "vol", "0.6", "pad", "0.29"]))
    mixed = sx.mix(parts, ["lowpass", "8000", "gain", "-n", "-4"])
    return finish(read_raw(mixed), SLIST_SAMPLES, fade_out=300)


def make_book_sound(sx):
    """The book closing: a short low thump with a little paper noise."""
    length = SBOOK_SAMPLES / RATE
    thump = sx.synth(length, ["sine", "110:48"],
                     ["fade", "q", "0.002", "%.4f" % length, "%.4f" % (length - 0.004), "vol", "0.9"])
    body = sx.synth(0.09, ["brownnoise"],
                    ["lowpass", "500", "fade", "l", "0.001", "0.09", "0.085", "vol", "0.8"])
    paper = sx.synth(0.04, ["pinknoise"],
                     ["highpass", "1800", "fade", "l", "0.001", "0.04", "0.038", "vol", "0.25"])
    mixed = sx.mix([thump, body, paper], ["gain", "-n", "-3"])
    return finish(read_raw(mixed), SBOOK_SAMPLES, fade_out=120)


# ---------------------------------------------------------------------------
# Cursors (32 x 32): colour ones with 16 VGA colours, monochrome ones with 1 bit
# ---------------------------------------------------------------------------

BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)
CLEAR = -1


class Pixels:
    """A small indexed picture; CLEAR marks transparent pixels."""

    def __init__(self, size):
        self.size = size
        self.p = [[CLEAR] * size for _ in range(size)]

    def mask(self, sdf):
        n = self.size
        return [[sdf(x + 0.5, y + 0.5) < 0 for x in range(n)] for y in range(n)]

    def paint(self, sdf, index, outline=None):
        """Fill a shape; with outline, first a one-pixel ring around it."""
        m = self.mask(sdf)
        n = self.size
        if outline is not None:
            for y in range(n):
                for x in range(n):
                    if m[y][x]:
                        continue
                    for dy in (-1, 0, 1):
                        for dx in (-1, 0, 1):
                            yy, xx = y + dy, x + dx
                            if 0 <= yy < n and 0 <= xx < n and m[yy][xx]:
                                self.p[y][x] = outline
        for y in range(n):
            for x in range(n):
                if m[y][x]:
                    self.p[y][x] = index

    def flipped(self):
        q = Pixels(self.size)
        q.p = [list(reversed(row)) for row in self.p]
        return q


def cursor_file(pix, hotspot, bpp):
    n = pix.size
    mask = [[1 if v == CLEAR else 0 for v in row] for row in pix.p]
    if bpp == 1:
        # monochrome: index 0 black, 1 white; everything not white is black
        rows = [[1 if v == WHITE else 0 for v in row] for row in pix.p]
        palette = [(0, 0, 0), (255, 255, 255)]
    else:
        rows = [[0 if v == CLEAR else v for v in row] for row in pix.p]
        palette = VGA16
    image = icon_image_bytes(n, n, bpp, rows, mask, palette)
    colours = 2 if bpp == 1 else 16
    return icon_file_bytes(2, [(n, n, colours, hotspot[0], hotspot[1], image)])


def pen_cursor():
    p = Pixels(32)
    # the underline drawn by the pen
    p.paint(sd_box(2, 29, 25, 31), RED, outline=BLACK)
    # pen body along the diagonal, nib at the lower left
    body = sd_polygon([(9, 18), (24, 3), (29, 8), (14, 23)])
    p.paint(body, BLUE, outline=BLACK)
    p.paint(sd_polygon([(24, 3), (26, 1), (31, 6), (29, 8)]), NAVY, outline=BLACK)
    p.paint(sd_segment(12, 18, 24.5, 5.5, 0.6), AQUA)
    nib = sd_polygon([(9, 18), (14, 23), (2, 28)])
    p.paint(nib, SILVER, outline=BLACK)
    p.paint(sd_segment(3.5, 26.5, 9.5, 21, 0.5), BLACK)
    p.paint(sd_circle(9.5, 21, 1.2), BLACK)
    return p, (2, 27)


def page_turn_cursor(colour=True):
    """Turning to the next page on the left: a page with a curled corner and an
    arrow pointing left. The hotspot is the arrow's tip."""
    p = Pixels(32)
    page = sd_polygon([(12, 3), (29, 3), (29, 28), (18, 28), (12, 22)])
    p.paint(page, WHITE, outline=BLACK)
    # the curled corner at the lower left
    p.paint(sd_polygon([(12, 22), (18, 22), (18, 28)]), SILVER if colour else WHITE, outline=BLACK)
    if colour:
        for y in (8, 11):
            p.paint(sd_box(17, y, 26, y + 1), GREY)
        p.paint(sd_box(21, 24, 26, 25), GREY)
    arrow = sd_union(sd_polygon([(1, 15.5), (10, 7), (10, 24)]), sd_box(9, 12.5, 24, 18.5))
    p.paint(arrow, GREEN if colour else BLACK, outline=BLACK if colour else WHITE)
    if colour:
        p.paint(sd_box(10, 13.5, 23, 14.5), LIME)
    return p, (1, 15)


# ---------------------------------------------------------------------------
# Icons: 32 x 32 and 16 x 16, each in 8 bits (with colour table) and 32 bits
# ---------------------------------------------------------------------------


def icon_images(draw):
    """draw(canvas, scale) paints on a transparent canvas laid out on a 32 grid."""
    entries = []
    for bpp in (8, 32):
        for size in (32, 16):
            c = Canvas(size, size, (0, 0, 0), alpha=0.0)
            draw(c, size / 32.0)
            mask = [[1 if c.a[y * size + x] < 0.5 else 0 for x in range(size)] for y in range(size)]
            if bpp == 32:
                rows = []
                for y in range(size):
                    row = []
                    for x in range(size):
                        i = y * size + x
                        a = c.a[i]
                        if a <= 0.0:
                            row.append((0, 0, 0, 0))
                        else:
                            row.append((cbyte(c.r[i]), cbyte(c.g[i]), cbyte(c.b[i]), cbyte(a * 255)))
                    rows.append(row)
                image = icon_image_bytes(size, size, 32, rows, mask)
                entries.append((size, size, 0, 1, 32, image))
            else:
                hist = {}
                cols = {}
                for y in range(size):
                    for x in range(size):
                        if not mask[y][x]:
                            i = y * size + x
                            col = (cbyte(c.r[i]), cbyte(c.g[i]), cbyte(c.b[i]))
                            cols[(x, y)] = col
                            hist[col] = hist.get(col, 0) + 1
                pal = [(0, 0, 0)] + [p for p in median_cut(hist, 255) if p != (0, 0, 0)]
                pal = pal[:256]
                while len(pal) < 256:
                    pal.append((0, 0, 0))
                cache = {}
                rows = []
                for y in range(size):
                    row = []
                    for x in range(size):
                        if mask[y][x]:
                            row.append(0)
                        else:
                            col = cols[(x, y)]
                            if col not in cache:
                                cache[col] = nearest(pal, col)
                            row.append(cache[col])
                    rows.append(row)
                image = icon_image_bytes(size, size, 8, rows, mask, pal)
                entries.append((size, size, 0, 1, 8, image))
    return icon_file_bytes(1, entries)


def scaled(f, s):
    """Maps a shape laid out on the 32 grid to a canvas of scale s."""
    g = lambda x, y: f(x / s, y / s) * s
    b = getattr(f, "bbox", None)
    return with_box(g, None if b is None else (b[0] * s, b[1] * s, b[2] * s, b[3] * s))


def draw_app_icon(c, s):
    small = s < 1
    outline = (24, 40, 28)
    # green covers under the open pages
    cover = sd_polygon([(0.5, 12), (16, 15.5), (31.5, 12), (31.5, 28.5), (16, 31), (0.5, 28.5)])
    c.fill(scaled(cover, s), outline)
    c.fill(scaled(sd_polygon([(1.8, 13.6), (16, 16.9), (30.2, 13.6), (30.2, 27.4), (16, 29.6), (1.8, 27.4)]), s),
           lambda x, y: mix((38, 150, 76), (14, 92, 44), clamp(y / (30 * s))))
    # the pages, curving down into the middle
    left = sd_polygon([(3, 10.5), (8, 9.6), (12.5, 10.6), (16, 13), (16, 28), (12, 26), (7, 25.4), (3, 25.8)])
    right = sd_polygon([(16, 13), (19.5, 10.6), (24, 9.6), (29, 10.5), (29, 25.8), (25, 25.4), (20, 26), (16, 28)])
    for page, shade in ((left, lambda x, y: mix((232, 222, 190), (255, 251, 236), clamp(0.2 + x / (16 * s)))),
                        (right, lambda x, y: mix((255, 251, 236), (234, 224, 192), clamp((x / s - 16) / 16)))):
        c.fill(scaled(sd_outline(page, 0.6 if not small else 0.9), s), outline)
        c.fill(scaled(page, s), shade)
    # lines of text
    rows = (15, 19, 23) if small else (13.5, 16.5, 19.5, 22.5)
    for y in rows:
        for (x0, x1) in ((5, 13.5), (18.5, 27)):
            c.fill(scaled(sd_segment(x0, y, x1, y, 0.55 if not small else 0.8), s), (110, 96, 70),
                   alpha=0.9)
    # a gold crescent and star above
    moon = crescent(14.0, 5.0, 4.2, 2.0, -1.2, 3.5) if not small else crescent(15.0, 4.8, 4.4, 2.2, -1.3, 3.6)
    c.fill(scaled(sd_outline(moon, 0.5 if not small else 0.8), s), (120, 80, 10))
    c.fill(scaled(moon, s), lambda x, y: mix((255, 226, 110), (214, 154, 30), clamp(y / (9 * s))))
    if not small:
        star = sd_polygon(regular_star(20.2, 4.6, 2.6, 1.1, 5))
        c.fill(scaled(star, s), (246, 196, 60))


def draw_sound_icon(c, s):
    small = s < 1
    dark = (20, 24, 32)
    body = sd_box(3, 11.5, 10, 20.5)
    cone = sd_polygon([(9.5, 11.5), (18, 4), (18, 28), (9.5, 20.5)])
    both = sd_union(body, cone)
    c.fill(scaled(sd_outline(both, 0.9 if not small else 1.2), s), dark)
    c.fill(scaled(both, s), lambda x, y: mix((196, 204, 220), (92, 104, 128), clamp(y / (32 * s))))
    c.fill(scaled(sd_box(10.5, 12.5, 11.7, 19.5), s), (60, 66, 84))
    # sound waves
    radii = (6.0, 11.5) if small else (5.5, 9.5, 13.5)
    for r in radii:
        arc = sd_inter(sd_ring(18, 16, r, 1.1 if not small else 1.6),
                       sd_polygon([(18, 16), (40, -6), (40, 38)]))
        c.fill(scaled(arc, s), (28, 96, 214))


def draw_underlines_icon(c, s):
    small = s < 1
    dark = (40, 44, 52)
    page = sd_polygon([(4, 1.5), (20, 1.5), (26, 7.5), (26, 30.5), (4, 30.5)])
    c.fill(scaled(sd_outline(page, 0.7 if not small else 1.0), s), dark)
    c.fill(scaled(page, s), (255, 255, 255))
    c.fill(scaled(sd_polygon([(20, 1.5), (20, 7.5), (26, 7.5)]), s), (200, 204, 212))
    rows = ((8, 14, False), (14.5, 22, True), (22.5, 19, False)) if small else \
        ((7, 17, False), (11, 22, False), (15, 22, True), (20, 22, False), (24, 16, False))
    for (y, x1, marked) in rows:
        c.fill(scaled(sd_segment(7, y, x1, y, 0.7 if not small else 1.1), s), (96, 100, 112))
        if marked:
            c.fill(scaled(sd_segment(6.5, y + 2.2, x1 + 0.5, y + 2.2, 0.8 if not small else 1.2), s), (214, 30, 30))
    # a pen resting across the corner
    pen = sd_segment(19, 27, 29.5, 16.5, 2.3 if not small else 2.8)
    c.fill(scaled(sd_outline(pen, 0.6), s), dark)
    c.fill(scaled(pen, s), (240, 190, 40))
    tip = sd_polygon([(15.0, 31.0), (17.3, 25.3), (20.7, 28.7)])
    c.fill(scaled(tip, s), (70, 60, 50))


# ---------------------------------------------------------------------------
# Dialog background: 8 x 8, 16 colours
# ---------------------------------------------------------------------------

# A quiet lattice of small diamonds in white on silver, with a dot between them.
PATTERN = [
    "77777777",
    "777F7777",
    "77F7F777",
    "777F7777",
    "77777777",
    "77777777",
    "7777777F",
    "77777777",
]


def make_pattern():
    rows = [[int(ch, 16) for ch in line] for line in PATTERN]
    return bmp_bytes(8, 8, 4, rows, VGA16)


# ---------------------------------------------------------------------------
# Menu entry pictures, menu check mark, toolbar strip (drawn in menu_pictures.py)
# ---------------------------------------------------------------------------


def make_menu_pictures(res):
    for pid in menu_pictures.MENU_PICTURE_IDS:
        write(os.path.join(res, "menu%d.bmp" % pid), bmp_bytes(16, 16, 4, menu_pictures.menu_picture_rows(pid), VGA16))
    entries = []
    for (size, rows, mask) in menu_pictures.checkmark_images():
        entries.append((size, size, 16, 1, 4, icon_image_bytes(size, size, 4, rows, mask, VGA16)))
    write(os.path.join(res, "checkmark.ico"), icon_file_bytes(1, entries))
    rows = menu_pictures.toolbar_rows()
    write(os.path.join(res, "toolbar102.bmp"), bmp_bytes(len(rows[0]), len(rows), 4, rows, VGA16))


# ---------------------------------------------------------------------------
# Entry point
# ---------------------------------------------------------------------------


def canvas_bmp24(c):
    return bmp_bytes(c.w, c.h, 24, list(c.rgb_bytes_rows()))


def setup_picture(sky, w=556, h=384):
    """The installer's page picture: the night sky scaled to the page's
    width, its lower part (the mosque) kept."""
    scale = sky.w / w
    top = sky.h - int(h * scale)
    c = Canvas(w, h)
    for y in range(h):
        sy = min(sky.h - 1, top + int(y * scale))
        for x in range(w):
            r, g, b = sky.get(min(sky.w - 1, int(x * scale)), sy)
            i = y * w + x
            c.r[i], c.g[i], c.b[i] = r, g, b
    return c


def main():
    ap = argparse.ArgumentParser(description="Generates the reader's pictures, sounds, cursors and icons.")
    ap.add_argument("--out", required=True, help="data folder to write into (e.g. out/data)")
    args = ap.parse_args()
    out = os.path.abspath(args.out)
    res = os.path.join(out, "resources")
    snd = os.path.join(out, "sound")

    write(os.path.join(out, "page.bmp"), canvas_bmp24(make_page()))
    write(os.path.join(out, "book.bmp"), canvas_bmp24(make_cover()))
    sky = make_sky()
    palette, rows = quantise(sky)
    write(os.path.join(out, "zvjezde.bmp"), bmp_bytes(sky.w, sky.h, 8, rows, palette))
    marvest = setup_picture(sky)
    palette, rows = quantise(marvest)
    write(os.path.join(res, "marvest.bmp"), bmp_bytes(marvest.w, marvest.h, 8, rows, palette))

    with tempfile.TemporaryDirectory(prefix="vellora-snd-") as tmp:
        sx = Sox(tmp)
        write(os.path.join(snd, "auzbillh.wav"), wav_bytes(make_opening(sx), RATE))
        write(os.path.join(snd, "sBook.wav"), wav_bytes(make_book_sound(sx), RATE))
        write(os.path.join(snd, "sList.wav"), wav_bytes(make_page_turn(sx), RATE))
    recitation.make_fatiha(os.path.normpath(QURAN_JSON), os.path.join(snd, "fatiha.mp3"))
    # The tests' reciter folder (never shipped): verse files of chapters 1, 112-114.
    recitation.make_verse_files(os.path.normpath(QURAN_JSON), (1, 112, 113, 114),
                                os.path.join(out, "test-data", "verses"))

    pen, hot = pen_cursor()
    write(os.path.join(res, "cursor1.cur"), cursor_file(pen, hot, 4))
    for (colour, bpp, left_name, right_name) in ((True, 4, "cursor2.cur", "cursor3.cur"),
                                                 (False, 1, "cursor4.cur", "cursor5.cur")):
        left, hot = page_turn_cursor(colour)
        write(os.path.join(res, left_name), cursor_file(left, hot, bpp))
        write(os.path.join(res, right_name), cursor_file(left.flipped(), (31 - hot[0], hot[1]), bpp))
    write(os.path.join(res, "appicon.ico"), icon_images(draw_app_icon))
    write(os.path.join(res, "sounds.ico"), icon_images(draw_sound_icon))
    write(os.path.join(res, "underlines.ico"), icon_images(draw_underlines_icon))
    write(os.path.join(res, "pattern4000.bmp"), make_pattern())
    make_menu_pictures(res)
    prayer_animation.make_prayer_assets(out)
    prayer_icons.write_prayer_icons(res, sys.modules[__name__])
    folder_icons.write_folder_icons(res, sys.modules[__name__])

    check = os.path.join(HERE, "check_assets.py")
    return subprocess.run([sys.executable, check, "--out", out]).returncode


if __name__ == "__main__":
    sys.exit(main())
