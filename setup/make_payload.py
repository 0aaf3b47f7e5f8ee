#!/usr/bin/env python3
"""Packs the installer's payload: the files named in payload_files.txt, read
from a laid-out program folder, as one archive (per file: a one-byte name
length, the name, a four-byte little-endian size, the bytes), compressed as
a gzip stream with modification time 0 and operating-system byte 11."""
import argparse
import os
import struct
import sys
import zlib


def find_file(folder, name):
    """The file of an archive name ("qtext\\engtext.tx_"), whatever the case
    of its letters in the folder."""
    path = folder
    for part in name.split("\\"):
        entries = {e.lower(): e for e in os.listdir(path)}
        if part.lower() not in entries:
            sys.exit("make_payload: %s is missing in %s" % (name, folder))
        path = os.path.join(path, entries[part.lower()])
    return path


def archive(folder, names):
    out = bytearray()
    for name in names:
        with open(find_file(folder, name), "rb") as f:
            data = f.read()
        raw = name.encode("ascii")
        out += bytes([len(raw)]) + raw + struct.pack("<I", len(data)) + data
    return bytes(out)


def gzip_stream(data):
    deflate = zlib.compressobj(9, zlib.DEFLATED, -15)
    body = deflate.compress(data) + deflate.flush()
    header = bytes([0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 11])
    return header + body + struct.pack("<II", zlib.crc32(data) & 0xFFFFFFFF, len(data) & 0xFFFFFFFF)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--program-folder", required=True)
    ap.add_argument("--list", required=True, help="payload_files.txt")
    ap.add_argument("--out", required=True, help="the gzip stream to write")
    args = ap.parse_args()
    with open(args.list) as f:
        names = [line.strip() for line in f if line.strip()]
    stream = gzip_stream(archive(args.program_folder, names))
    if os.path.exists(args.out):
        with open(args.out, "rb") as f:
            if f.read() == stream:
                return
    tmp = args.out + ".new"
    with open(tmp, "wb") as f:
        f.write(stream)
    os.replace(tmp, args.out)


if __name__ == "__main__":
    main()
