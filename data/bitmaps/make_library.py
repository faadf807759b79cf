#!/usr/bin/env python3
"""Builds the bitmap library file from pictures drawn as text.

Source files hold colour lines and pictures:

    colour <char> <RRGGBB>
    picture <name> <width> <height>
    <height rows of width characters>

A colour line holds for the rest of its file. Lines starting with '#' and
blank lines outside a picture are ignored. The library layout is the one the
program reads: "PELORES1", u32 count, 25-byte entries (name as length byte
and 16 characters, u16 width, u16 height, u32 pixel offset), then the pixels
as u32 0x00RRGGBB, rows top to bottom.
"""
import struct
import sys


def read_pictures(path):
    colours = {}
    pictures = []
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if not line.strip() or line.startswith("#"):
            continue
        words = line.split()
        if words[0] == "colour":
            colours[words[1]] = int(words[2], 16)
        elif words[0] == "picture":
            name, width, height = words[1], int(words[2]), int(words[3])
            if len(name) > 16:
                sys.exit("%s: name longer than 16 characters: %s" % (path, name))
            rows = lines[i:i + height]
            i += height
            pixels = []
            for row in rows:
                row = row.ljust(width)[:width]
                for ch in row:
                    if ch not in colours:
                        sys.exit("%s: picture %s uses undefined colour %r" % (path, name, ch))
                    pixels.append(colours[ch])
            if len(rows) != height:
                sys.exit("%s: picture %s has too few rows" % (path, name))
            pictures.append((name, width, height, pixels))
        else:
            sys.exit("%s: unknown line: %s" % (path, line))
    return pictures


def main():
    out_path = sys.argv[1]
    pictures = []
    for source in sys.argv[2:]:
        pictures.extend(read_pictures(source))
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
