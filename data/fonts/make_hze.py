#!/usr/bin/env python3
"""Writes an engraving font (.HZE) from a Hershey font file (.jhf) and a
text file of additions: DOS code page letters, the description and the
kerning of the built-in letter pairs.

Usage: make_hze.py HERSHEY.jhf ADDITIONS.txt OUT.HZE
"""
import math
import struct
import sys

HEADER = 1661
# Hershey simplex capitals run from y = -12 (top) to 9 (baseline).
SCALE = 10.0 / 21.0
BASELINE = 9

# The built-in pair list: first letter, base number, second letters.
PAIRS = [("A", -1, "'TVWYvwy"), ("F", 7, ",.A"), ("L", 10, "'TVWYy"), ("O", 16, "T"),
         ("P", 17, ",.A"), ("R", 20, "TVWY"), ("T", 24, ",-.:;AOacejorsuwy"),
         ("V", 41, ",-.:;Aaejoruy"), ("W", 54, ",-.Aaejoruy"), ("Y", 65, ",-.:;Aaejopquv"),
         ("f", 79, "'"), ("r", 80, "',-."), ("v", 84, ",."), ("w", 86, ",."),
         ("y", 88, ",."), ("'", 90, "s")]


def pair_number(pair):
    for first, base, seconds in PAIRS:
        if pair[0] == first and pair[1] in seconds:
            return base + seconds.index(pair[1]) + 1
    raise SystemExit("not a built-in pair: " + pair)


def read_hershey(path):
    """The glyphs in file order: (left, right, contours of (x, y) points)."""
    text = open(path, encoding="ascii").read().split("\n")
    glyphs = []
    i = 0
    while i < len(text):
        line = text[i]
        i += 1
        if not line.strip():
            continue
        count = int(line[5:8])
        while len(line) < 8 + 2 * count and i < len(text):
            line += text[i]
            i += 1
        data = line[8:8 + 2 * count]
        left, right = ord(data[0]) - 82, ord(data[1]) - 82
        contours, current = [], []
        for k in range(2, len(data), 2):
            if data[k:k + 2] == " R":
                if current:
                    contours.append(current)
                current = []
                continue
            current.append((ord(data[k]) - 82, ord(data[k + 1]) - 82))
        if current:
            contours.append(current)
        glyphs.append((left, right, contours))
    return glyphs


def to_font_units(glyph):
    """Contours in font units, starting at x = 0, and the advance width."""
    left, right, contours = glyph
    xs = [x for c in contours for x, _ in c]
    if not xs:
        # The layout adds the letter spacing after every glyph, so the space
        # is narrower than its Hershey cell.
        return [], (right - left) * SCALE * 0.4
    x0, x1 = min(xs), max(xs)
    out = [[((x - x0) * SCALE, (BASELINE - y) * SCALE) for x, y in c] for c in contours]
    return out, (x1 - x0) * SCALE


def point(x, y):
    return struct.pack("<hh", round(x * 100), round(y * 100))


def encode(contours, dots):
    data = bytearray()
    for contour in contours:
        data += b"\x0b" + point(*contour[0])
        for x, y in contour[1:]:
            data += b"\x0a" + point(x, y)
    for x, y, r in dots:
        # A full circle: move to its rightmost point, arc about the centre.
        data += b"\x0b" + point(x + r, y)
        data += b"\x08" + struct.pack("<HHH", round(r * 100), 0, 36000)
    return bytes(data) + b"\x00"


def main():
    hershey, additions, out = sys.argv[1:4]
    glyphs = {}
    for index, g in enumerate(read_hershey(hershey)[:95]):
        contours, advance = to_font_units(g)
        glyphs[32 + index] = (contours, [], advance)
    description = "KeinName"
    kerning = {}
    current = None
    for raw in open(additions, encoding="utf-8"):
        words = raw.split("#")[0].split()
        if not words:
            continue
        if words[0] == "description":
            description = " ".join(words[1:])
        elif words[0] == "kern":
            kerning[pair_number(words[1])] = int(words[2])
        elif words[0] == "glyph" and words[2] == "=":
            base = glyphs[int(words[3], 16)]
            height = float(words[5])
            middle = base[2] / 2
            dots = [(middle - 1.3, height, 0.45), (middle + 1.3, height, 0.45)]
            glyphs[int(words[1], 16)] = (base[0], dots, base[2])
        elif words[0] == "glyph":
            current = int(words[1], 16)
            glyphs[current] = ([], [], float(words[2]))
        elif words[0] == "line":
            v = [float(w) for w in words[1:]]
            glyphs[current][0].append(list(zip(v[0::2], v[1::2])))
        elif words[0] == "dot":
            glyphs[current][1].append(tuple(float(w) for w in words[1:4]))
        else:
            raise SystemExit("unknown line: " + raw)

    header = bytearray(HEADER)
    header[0] = 4
    header[1:5] = b"PELO"
    header[8:14] = bytes([0x9C, 0x00, 0x00, 0x0A, 0x85, 0x2C])
    header[14] = 1
    desc = description.encode("cp437")[:32]
    header[15] = len(desc)
    header[16:16 + len(desc)] = desc
    header[1655:1661] = bytes([0x65, 0x02, 0x2A, 0x10, 0xF0, 0x3D])
    data = bytearray()
    for code in range(32, 257):
        at = 48 + 6 * (code - 32)
        width = 0
        if code in glyphs:
            contours, dots, advance = glyphs[code]
            width = round(advance * 100)
        struct.pack_into("<iH", header, at, len(data), width if code < 256 else 0)
        if code in glyphs and code < 256:
            data += encode(glyphs[code][0], glyphs[code][1])
    for number, amount in kerning.items():
        header[1398 + number] = amount & 0xFF
    with open(out, "wb") as f:
        f.write(bytes(header) + bytes(data))


if __name__ == "__main__":
    main()
