#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora (tests/fuzz/corpus/<target>/): a few
small files each, cut from the shipped files in out/data where those are big,
else made in the file's format.   tools/fuzz/make_seeds.py"""
import os
import struct
import subprocess
import sys
import tempfile

top = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
data = os.path.join(top, "out", "data")
corpus = os.path.join(top, "tests", "fuzz", "corpus")


def shipped(name):
    path = os.path.join(data, name)
    if not os.path.exists(path):
        sys.exit(f"missing {path}: run ./build first")
    with open(path, "rb") as f:
        return f.read()


def seed(target, name, payload):
    folder = os.path.join(corpus, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(payload)


def translation_head(name, chapters):
    """The expanded text up to the given chapter's mark."""
    text = shipped(os.path.join("qtext", name))
    at = 0
    for _ in range(chapters + 1):
        at = text.index(b"@", at + 1)
    return text[:at]


# Book loader: the text after the notice line; the first byte picks the kinds.
seed("book_loader", "plain", b"\x00Intro\n@Ch\nIn the Name\n[1.1] a b c\n[1.2] d-e ]\n@Two\nH\n[2.1] x\n")
seed("book_loader", "arabic", b"\x11Intro\n@Ch - 1 - 2\nbasmala\nverse one [1.1]\nverse two [1.2]\n")
english = translation_head("engtext.txt", 2)
seed("book_loader", "english", b"\x80" + english[english.index(b"\n") + 1:][:1500])

cfg = shipped("vellora.cfg")
seed("settings", "shipped.cfg", cfg)
seed("settings", "short.cfg", cfg[:700])

# Menu records: a popup, a command, a separator, a nested popup and its end.
def record(kind, command, bitmap, text=b""):
    head = struct.pack("<BBHHH", kind, 0, command, bitmap, 0)
    if kind in (2, 11):
        return head + b"\0\0"
    return head + (text + b"\0" if text else b"")
menu = (record(0, 0, 0, b"&File") + record(1, 100, 7, b"&Open...") + record(2, 0, 0) +
        record(10, 0, 0, b"More") + record(1, 101, 0, b"Inner") + record(11, 0, 0) + record(30, 0, 0))
seed("menu_records", "menu.bin", menu)
seed("menu_records", "cut.bin", menu[:20])

# Underline files: two bytes of line count, then the file.
def underline(lines, marks):
    return struct.pack("<H", lines) + struct.pack("<i", 16789) + marks + struct.pack("<160i", *range(160))
seed("underline_file", "three.sav", underline(3, b"\x00\xff\x00"))

# Tables of shaped widths: the header of the shipped table with its first runs.
def width_table(runs, sizes=(18, 24)):
    body = b"".join(bytes([len(r)]) + r + b"".join(struct.pack("<H", 7 * len(r) + s) for s in sizes) for r in runs)
    return (b"VWID" + struct.pack("<IIII", 1, 144388, 12345, len(sizes)) + b"".join(struct.pack("<H", s) for s in sizes)
            + struct.pack("<I", len(runs)) + body)
seed("shaped_widths", "two.wid", width_table(["\u0671\u0644".encode(), b"[1.1]"]))
seed("shaped_widths", "shipped-head.wid", shipped("fonts/AmiriQuran.wid")[:400])
seed("underline_file", "wrong.sav", underline(5, b"\xff\xff"))

def sound_record(text):
    return text.ljust(260, b"\0")
seed("sound_list", "three.qsd", sound_record(b"Fatiha,") + sound_record(b"NOT SELECTED") + sound_record(b"A,B,C,"))
seed("sound_list", "cut.qsd", sound_record(b"x," * 129 + b"y")[:300])

page = shipped("page.bmp")
seed("page_picture", "page-head.bmp", page[:200])
# An 8-bit picture of 3 x 2 with its colour table.
pixels = bytes(range(8))
info = struct.pack("<IiiHHIIiiII", 40, 3, 2, 1, 8, 0, len(pixels), 0, 0, 256, 0)
head = struct.pack("<2sIHHI", b"BM", 14 + 40 + 1024 + len(pixels), 0, 0, 14 + 40 + 1024)
seed("page_picture", "indexed.bmp", head + info + bytes(1024) + pixels)

panim = shipped("panim.dat")
seed("prayer_animation", "frame.dat", panim[:8] + panim[8:8 + 14400][:1000])
seed("prayer_animation", "small.dat", b"\x05" + struct.pack("<II", 4, 3) + bytes(range(12)) + struct.pack("<II", 2, 2) + bytes(8))

def archive(files):
    out = b""
    for name, payload in files:
        out += bytes([len(name)]) + name + struct.pack("<I", len(payload)) + payload
    return out
seed("payload_archive", "two.bin", archive([(b"qtext\\engtext.tx_", b"SZDD"), (b"sound\\default.qsd", b"x" * 9)]))
seed("payload_archive", "root.bin", archive([(b"vellora.cfg", b"abc")]))

# Half a second of tone, encoded by lame: a few frames of MPEG-1 layer III.
with tempfile.TemporaryDirectory() as tmp:
    raw = os.path.join(tmp, "tone.raw")
    with open(raw, "wb") as f:
        f.write(b"".join(struct.pack("<h", (i * 37) % 2000 - 1000) for i in range(11025)))
    mp3 = os.path.join(tmp, "tone.mp3")
    subprocess.run(["lame", "--quiet", "-r", "-s", "22.05", "--bitwidth", "16", "-m", "m", "-b", "32", raw, mp3],
                   check=True)
    with open(mp3, "rb") as f:
        tone = f.read()
seed("mp3_frames", "tone.mp3", tone[:1500])
seed("mp3_frames", "id3.mp3", b"ID3\x03\x00\x00\x00\x00\x00\x05hello" + tone[:600])

seed("html_pages", "english.txt", b"\x31\x00" + translation_head("engtext.txt", 2)[:1500])
seed("html_pages", "chinese.txt", b"\x09\x01*Index\nsub\n*One\n\n[1.1] a < b & c\n*Two\n[2.1] d\n")
seed("html_pages", "uthmani.txt", b"\x31\x06" + translation_head("uthmtext.txt", 2)[:1500])

seed("qsearch_cgi", "get", b"\x00search=mercy&dir=q/en&strType=sura&nfiles=3")
seed("qsearch_cgi", "post", b"\x01search=Praise+%5Bbe%5D&dir=q/en&strType=sura&nfiles=3")
seed("qsearch_cgi", "leave", b"\x00search=mercy&dir=q/../../outside&strType=sura&nfiles=2")
seed("qsearch_cgi", "arabic", b"\x00search=%D8%A7%D9%84%D8%B1%D8%AD%D9%85%D9%86&dir=q/ar&strType=sura&nfiles=3")

# Prayer options: the old zone in hours, then prayers.ini.
seed("prayer_options", "good.ini", b"\x03zone=India Standard Time\r\noffsetminutes=330\r\nmethod=4\r\nasrschool=1\r\n"
     b"highlatitude=0\r\nhijriadjustment=-1\r\n")
seed("prayer_options", "damaged.ini", b"\xfd\xef\xbb\xbf; hand-made\nzone=a=b\noffsetminutes=99999\nmethod=-1\nhijriadjustment=+2\n")
seed("verse_timing", "fatiha.vtm", (40907).to_bytes(4, "little") + shipped("sound/fatiha.vtm"))
seed("verse_timing", "unsorted.vtm", (40000).to_bytes(4, "little") + b"1 400\r\n3 8000\r\n2 4000\r\n")
seed("verse_timing", "recitation.ini", (0).to_bytes(4, "little")
     + b"repeatcount=3\r\nrepeatpausems=1000\r\nrepeatfrom=113:1\r\nrepeatto=113:2\r\n")

# Registry TZI values (REG_TZI_FORMAT): western Europe, eastern Australia with
# its daylight time across the new year, and India without daylight saving.
def tzi(bias, standard_bias, daylight_bias, standard_date, daylight_date):
    return struct.pack("<iii8H8H", bias, standard_bias, daylight_bias, *standard_date, *daylight_date)


seed("zone_rules", "europe.tzi", tzi(-60, 0, -60, (0, 10, 0, 5, 3, 0, 0, 0), (0, 3, 0, 5, 2, 0, 0, 0)))
seed("zone_rules", "sydney.tzi", tzi(-600, 0, -60, (0, 4, 0, 1, 3, 0, 0, 0), (0, 10, 0, 1, 2, 0, 0, 0)))
seed("zone_rules", "india.tzi", tzi(-330, 0, -60, (0,) * 8, (0,) * 8))
