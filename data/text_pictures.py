"""Reads pictures drawn as text, the source form of every picture file the
build makes:

    colour <char> <RRGGBB>
    picture <name> <width> <height>
    <height rows of width characters>

A colour line holds for the rest of its file. Lines starting with '#' and
blank lines outside a picture are ignored; a short row is padded with blanks.
"""
import sys


def read_pictures(path, max_name=None):
    """Returns (name, width, height, pixels as 0xRRGGBB) for every picture."""
    colours, pictures = {}, []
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
            if max_name is not None and len(name) > max_name:
                sys.exit("%s: name longer than %d characters: %s" % (path, max_name, name))
            rows = lines[i:i + height]
            i += height
            if len(rows) != height:
                sys.exit("%s: picture %s has too few rows" % (path, name))
            pixels = []
            for row in rows:
                for ch in row.ljust(width)[:width]:
                    if ch not in colours:
                        sys.exit("%s: picture %s uses undefined colour %r" % (path, name, ch))
                    pixels.append(colours[ch])
            pictures.append((name, width, height, pixels))
        else:
            sys.exit("%s: unknown line: %s" % (path, line))
    return pictures
