#!/usr/bin/env python3
"""Builds the bitmap library file from pictures drawn as text.

Sources are in the text form that data/text_pictures.py reads. The library
layout is the one the program reads: "PELORES1", u32 count, 25-byte entries
(name as length byte and 16 characters, u16 width, u16 height, u32 pixel
offset), then the pixels as u32 0x00RRGGBB, rows top to bottom.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from text_pictures import read_pictures  # noqa: E402


def main():
    out_path = sys.argv[1]
    pictures = []
    for source in sys.argv[2:]:
        pictures.extend(read_pictures(source, max_name=16))
    names = [p[0].upper() for p in pictures]
    if len(set(names)) != len(names):
        twice = sorted({n for n in names if names.count(n) > 1})
        sys.exit("a picture name is given twice: " + ", ".join(twice))
    header = b"PELORES1" + struct.pack("<I", len(pictures))
    offset = len(header) + 25 * len(pictures)
    entries = b""
    data = b""
    for name, width, height, pixels in pictures:
        raw = name.encode("ascii")
        entries += struct.pack("<B16sHHI", len(raw), raw.ljust(16, b"\0"), width, height,
                               offset + len(data))
        data += struct.pack("<%dI" % len(pixels), *pixels)
    with open(out_path, "wb") as f:
        f.write(header + entries + data)


if __name__ == "__main__":
    main()
