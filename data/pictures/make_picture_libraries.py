#!/usr/bin/env python3
"""Packs pictures drawn as text into a picture library file.

Sources are in the text form that data/text_pictures.py reads.
A picture's name carries its extension, which decides how it is stored:
".BMP" as an uncompressed 8-bit BMP, ".GIF" as a GIF, both with the
picture's colours as their colour table.

Library layout (integers little-endian): 3 bytes "PLB", u32 count N,
4 bytes 0, then N + 1 directory entries of 44 bytes (name as a length byte
and at most 39 upper-case characters, u32 offset), the last one closing the
directory; offsets count from the start of that closing entry, so the
first picture begins at offset 44, and the closing entry holds the end of
the last picture.

usage: make_picture_libraries.py LIBRARY_FILE SOURCE...
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from text_pictures import read_pictures  # noqa: E402


def palette_of(pixels):
    table = []
    for p in pixels:
        if p not in table:
            table.append(p)
    if len(table) > 256:
        sys.exit("more than 256 colours in one picture")
    return table, [table.index(p) for p in pixels]


def bmp8(width, height, pixels):
    table, indices = palette_of(pixels)
    stride = (width + 3) // 4 * 4
    rows = b""
    for y in range(height - 1, -1, -1):
        row = bytes(indices[y * width:(y + 1) * width])
        rows += row + b"\0" * (stride - width)
    colours = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in table)
    colours += b"\0" * (1024 - len(colours))
    header = struct.pack("<2sIHHI", b"BM", 1078 + len(rows), 0, 0, 1078)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
    return header + info + colours + rows


def gif(width, height, pixels):
    table, indices = palette_of(pixels)
    colours = b"".join(struct.pack("BBB", c >> 16, (c >> 8) & 0xFF, c & 0xFF) for c in table)
    colours += b"\0" * (768 - len(colours))
    out = b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF7, 0, 0) + colours
    out += b"," + struct.pack("<HHHHB", 0, 0, width, height, 0) + b"\x08"
    # Every pixel is sent as its own 9-bit code, with a clear code before
    # the code table would grow past 9 bits: plain but valid LZW.
    clear, end = 256, 257
    codes = [clear]
    since = 0
    for v in indices:
        if since == 250:
            codes.append(clear)
            since = 0
        codes.append(v)
        since += 1
    codes.append(end)
    bits, nbits, data = 0, 0, bytearray()
    for c in codes:
        bits |= c << nbits
        nbits += 9
        while nbits >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        data.append(bits & 0xFF)
    for k in range(0, len(data), 255):
        block = data[k:k + 255]
        out += bytes([len(block)]) + bytes(block)
    return out + b"\0;"


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: make_picture_libraries.py LIBRARY_FILE SOURCE...")
    pictures = []
    for source in sys.argv[2:]:
        pictures.extend(read_pictures(source))
    entries, data = b"", b""
    names = set()
    for name, width, height, pixels in pictures:
        # The program upper-cases a to z only before it looks a name up, so
        # other letters stay as they are, in the program's code page.
        upper = "".join(c.upper() if "a" <= c <= "z" else c for c in name)
        if upper in names or len(upper) > 39:
            sys.exit("picture name given twice or too long: " + name)
        names.add(upper)
        if upper.endswith(".BMP"):
            blob = bmp8(width, height, pixels)
        elif upper.endswith(".GIF"):
            blob = gif(width, height, pixels)
        else:
            sys.exit("picture %s is neither .BMP nor .GIF" % name)
        raw = upper.encode("cp437")
        entries += struct.pack("<B39sI", len(raw), raw.ljust(39, b"\0"), 44 + len(data))
        data += blob
    entries += struct.pack("<B39sI", 0, b"", 44 + len(data))
    with open(sys.argv[1], "wb") as f:
        f.write(b"PLB" + struct.pack("<II", len(pictures), 0) + entries + data)


if __name__ == "__main__":
    main()
