"""Writes the examples folder of the program: a few grey pictures for the
relief workflow and small drawing files.

usage: make_examples.py FOLDER
"""
import math
import os
import struct
import sys


def grey_bmp(path, width, height, value):
    row = (width + 3) & ~3
    pixels = bytearray()
    for y in range(height):
        line = bytes(max(0, min(255, int(value(x, height - 1 - y)))) for x in range(width))
        pixels += line + bytes(row - width)
    palette = b"".join(bytes((i, i, i, 0)) for i in range(256))
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    with open(path, "wb") as f:
        f.write(header + info + palette + pixels)


def record(kind, x, y, z=0.0):
    return struct.pack("<Bfff", kind, x, y, z)


def drawing(path, note, contours):
    vectors = record(128, 0.0, 0.0)
    for points in contours:
        vectors += record(11, *points[0])
        for p in points[1:]:
            vectors += record(10, *p)
    guides = struct.pack("<110f", *([-10000.0] * 110)) + bytes(3)
    start = 379
    offsets = [start, start + len(vectors), start + len(vectors) + len(guides)]
    end = offsets[2]
    header = bytearray(379)
    struct.pack_into("<BffBff", header, 0, 0, 0.0, 0.0, 0, 100.0, 100.0)
    struct.pack_into("<B", header, 34, 7)
    struct.pack_into("<10f", header, 37, 150, 75, 50, 50, 150, 10, 1, 110, 150, 10)
    struct.pack_into("<iiii", header, 77, offsets[0], offsets[1], offsets[2], end)
    struct.pack_into("<iii", header, 93, 1, end, end)
    struct.pack_into("<14i", header, 105, *([end] * 14))
    struct.pack_into("<f", header, 169, 3.0)
    header[174] = 9
    for i, line in enumerate(note[:4]):
        text = line.encode("cp437")[:50]
        header[175 + 51 * i] = len(text)
        header[176 + 51 * i : 176 + 51 * i + len(text)] = text
    with open(path, "wb") as f:
        f.write(bytes(header) + vectors + guides)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    grey_bmp(os.path.join(folder, "Kuppel.BMP"), 96, 96,
             lambda x, y: 255 - 2.6 * math.hypot(x - 47.5, y - 47.5))
    grey_bmp(os.path.join(folder, "Wellen.BMP"), 128, 64,
             lambda x, y: 128 + 100 * math.sin(x / 8.0) * math.cos(y / 10.0))
    square = [(10.0, 10.0), (90.0, 10.0), (90.0, 90.0), (10.0, 90.0), (10.0, 10.0)]
    drawing(os.path.join(folder, "Rahmen.SLD"), ["Beispiel: Quadrat", "80 x 80 mm"], [square])
    star = []
    for k in range(11):
        r = 40.0 if k % 2 == 0 else 16.0
        a = math.pi / 2 + k * math.pi / 5
        star.append((50.0 + r * math.cos(a), 50.0 + r * math.sin(a)))
    drawing(os.path.join(folder, "Stern.SLD"), ["Beispiel: Stern", "fünf Zacken"], [star])


if __name__ == "__main__":
    main()
