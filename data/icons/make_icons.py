#!/usr/bin/env python3
"""Draws the 16 x 16 command icons as a picture source of the bitmap library.

Every bitmap name of the command icon table gets one picture, found by the
upper-cased name (the program looks icons up without regard to case). A name
is drawn by the first motif whose key it contains (a folder for OEFFNEN, a
disk for SPEICH, ...); a name without a motif shows its first letters on a
tinted tile. The background is the grey 0xC0C0C0 that the icon panel
recolours to its own colour.

usage: make_icons.py NAMES_FILE OUTPUT
NAMES_FILE holds one bitmap name a line (# comments); OUTPUT is written in
the picture format of data/bitmaps (colour lines, then the pictures).
"""
import os
import sys
import zlib

GREY = (192, 192, 192)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
DARK = (64, 64, 64)
BLUE = (24, 96, 200)
RED = (200, 32, 32)
GREEN = (32, 144, 48)
YELLOW = (232, 200, 48)
BROWN = (150, 100, 40)

FONT = {  # 3 x 5 letters, rows top to bottom
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011",
    "D": "110101101101110", "E": "111100110100111", "F": "111100110100100",
    "G": "011100101101011", "H": "101101111101101", "I": "111010010010111",
    "J": "001001001101010", "K": "101101110101101", "L": "100100100100111",
    "M": "101111111101101", "N": "110101101101101", "O": "010101101101010",
    "P": "110101110100100", "Q": "010101101011001", "R": "110101110101101",
    "S": "011100010001110", "T": "111010010010010", "U": "101101101101111",
    "V": "101101101101010", "W": "101101111111101", "X": "101101010101101",
    "Y": "101101010010010", "Z": "111001010100111", "0": "111101101101111",
    "1": "010110010010111", "2": "110001010100111", "3": "110001010001110",
    "4": "101101111001001", "5": "111100110001110", "6": "011100111101111",
    "7": "111001010010010", "8": "111101111101111", "9": "111101111001110",
}


class Icon:
    def __init__(self):
        self.px = [[GREY] * 16 for _ in range(16)]

    def set(self, x, y, c):
        if 0 <= x < 16 and 0 <= y < 16:
            self.px[y][x] = c

    def box(self, x1, y1, x2, y2, c):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.set(x, y, c)

    def frame(self, x1, y1, x2, y2, c):
        for x in range(x1, x2 + 1):
            self.set(x, y1, c)
            self.set(x, y2, c)
        for y in range(y1, y2 + 1):
            self.set(x1, y, c)
            self.set(x2, y, c)

    def line(self, x1, y1, x2, y2, c):
        n = max(abs(x2 - x1), abs(y2 - y1), 1)
        for i in range(n + 1):
            self.set(round(x1 + (x2 - x1) * i / n), round(y1 + (y2 - y1) * i / n), c)

    def circle(self, cx, cy, r, c, fill=None):
        for y in range(16):
            for x in range(16):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if fill and d < r - 0.5:
                    self.set(x, y, fill)
                if abs(d - r) < 0.55:
                    self.set(x, y, c)

    def text(self, x, y, s, c):
        for ch in s:
            rows = FONT.get(ch)
            if rows:
                for i, bit in enumerate(rows):
                    if bit == "1":
                        self.set(x + i % 3, y + i // 3, c)
            x += 4


def folder(i, t):
    i.box(1, 4, 6, 5, YELLOW)
    i.box(1, 5, 14, 13, YELLOW)
    i.frame(1, 5, 14, 13, BROWN)


def disk(i, t):
    i.box(2, 2, 13, 13, BLUE)
    i.box(4, 2, 11, 6, WHITE)
    i.box(5, 9, 10, 13, DARK)


def arrow_in(i, t):
    i.frame(6, 6, 14, 14, DARK)
    i.line(1, 1, 9, 9, t)
    i.line(9, 9, 9, 5, t)
    i.line(9, 9, 5, 9, t)


def arrow_out(i, t):
    i.frame(1, 6, 9, 14, DARK)
    i.line(5, 10, 14, 1, t)
    i.line(14, 1, 10, 1, t)
    i.line(14, 1, 14, 5, t)


def circle(i, t):
    i.circle(7.5, 7.5, 6, t)


def rectangle(i, t):
    i.frame(2, 4, 13, 11, t)


def ellipse(i, t):
    for y in range(16):
        for x in range(16):
            d = ((x - 7.5) / 7) ** 2 + ((y - 7.5) / 4) ** 2
            if abs(d - 1) < 0.22:
                i.set(x, y, t)


def line(i, t):
    i.line(2, 13, 13, 2, t)
    i.box(1, 12, 3, 14, DARK)
    i.box(12, 1, 14, 3, DARK)


def curve(i, t):
    pts = [(1, 12), (4, 4), (8, 9), (11, 3), (14, 10)]
    for a, b in zip(pts, pts[1:]):
        i.line(a[0], a[1], b[0], b[1], t)


def letter_a(i, t):
    i.line(3, 14, 7, 1, t)
    i.line(8, 1, 12, 14, t)
    i.line(5, 9, 10, 9, t)


def cross(i, t):
    i.line(2, 2, 13, 13, RED)
    i.line(3, 2, 13, 12, RED)
    i.line(13, 2, 2, 13, RED)
    i.line(13, 3, 3, 13, RED)


def check(i, t):
    i.line(2, 8, 6, 12, GREEN)
    i.line(2, 9, 6, 13, GREEN)
    i.line(6, 12, 13, 3, GREEN)
    i.line(6, 13, 13, 4, GREEN)


def copy(i, t):
    i.frame(1, 1, 9, 9, DARK)
    i.box(6, 6, 14, 14, WHITE)
    i.frame(6, 6, 14, 14, t)


def move(i, t):
    i.line(7, 1, 7, 14, t)
    i.line(1, 7, 14, 7, t)
    for a, b in ((7, 1), (7, 14), (1, 7), (14, 7)):
        i.box(a - 1, b - 1, a + 1, b + 1, t)


def rotate(i, t):
    for y in range(16):
        for x in range(16):
            d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
            if abs(d - 5.5) < 0.6 and not (x > 8 and y < 7):
                i.set(x, y, t)
    i.box(10, 1, 13, 3, t)


def mirror(i, t):
    i.line(7, 0, 7, 15, DARK)
    i.line(1, 12, 5, 3, t)
    i.line(5, 3, 5, 12, t)
    i.line(13, 12, 9, 3, t)
    i.line(9, 3, 9, 12, t)


def zoom(i, t):
    i.circle(6, 6, 4.5, DARK, WHITE)
    i.line(9, 9, 14, 14, DARK)
    i.line(10, 9, 14, 13, DARK)


def mountain(i, t):
    i.line(0, 14, 5, 4, t)
    i.line(5, 4, 8, 9, t)
    i.line(8, 9, 11, 5, t)
    i.line(11, 5, 15, 14, t)
    i.line(0, 14, 15, 14, DARK)


def cutter(i, t):
    i.box(6, 0, 9, 6, DARK)
    i.box(5, 7, 10, 14, t)
    for y in range(7, 15, 2):
        i.line(5, y, 10, y + 1, WHITE)


def path(i, t):
    pts = [(1, 2), (14, 2), (14, 6), (1, 6), (1, 10), (14, 10), (14, 14)]
    for a, b in zip(pts, pts[1:]):
        i.line(a[0], a[1], b[0], b[1], t)


def undo(i, t):
    rotate(i, t)
    i.box(2, 1, 5, 3, t)


def question(i, t):
    i.circle(7.5, 7.5, 7, t, WHITE)
    i.text(6, 5, "?" if "?" in FONT else "I", t)


def layers(i, t):
    for k, c in enumerate((DARK, t, WHITE)):
        i.box(2 + k * 2, 2 + k * 3, 11 + k * 2, 7 + k * 3, c)
        i.frame(2 + k * 2, 2 + k * 3, 11 + k * 2, 7 + k * 3, BLACK)


def gear(i, t):
    i.circle(7.5, 7.5, 5, t, t)
    i.circle(7.5, 7.5, 2, DARK, WHITE)
    for a, b in ((7, 0), (7, 14), (0, 7), (14, 7)):
        i.box(a, b, a + 1, b + 1, t)


def cube(i, t):
    i.frame(2, 5, 10, 13, t)
    i.frame(5, 2, 13, 10, t)
    for a, b in ((2, 5), (10, 5), (2, 13), (10, 13)):
        i.line(a, b, a + 3, b - 3, t)


def grid(i, t):
    for k in range(1, 16, 3):
        i.line(k, 1, k, 14, t)
        i.line(1, k, 14, k, t)


def printer(i, t):
    i.box(4, 1, 11, 5, WHITE)
    i.box(1, 6, 14, 11, DARK)
    i.box(4, 10, 11, 14, WHITE)


def drill(i, t):
    i.circle(7.5, 7.5, 5.5, t)
    i.line(7, 1, 7, 14, DARK)
    i.line(1, 7, 14, 7, DARK)


def scale(i, t):
    i.frame(1, 8, 7, 14, DARK)
    i.frame(1, 1, 14, 14, t)
    i.line(7, 8, 13, 2, t)


def erase(i, t):
    cross(i, t)


MOTIFS = [
    ("MENDATEI", folder), ("MENZEICHNEN", curve), ("MENWBAHN", path), ("MENRELVTR", cutter),
    ("MENRELIEF", mountain), ("ABBRUCH", cross), ("LOESCH", erase), ("CLR", erase), ("OEFFNEN", folder),
    ("PROJECTOEFF", folder), ("SPEICH", disk), ("IMPORT", arrow_in), ("EXPORT", arrow_out),
    ("EXPGRAFI", arrow_out), ("UNDO", undo), ("REDO", undo), ("OK", check), ("KHILFE", question),
    ("HILFE", question), ("HELP", question), ("INFO", question), ("ZOOM", zoom), ("SUCH", zoom),
    ("KOPIER", copy), ("LAYER", layers), ("LAY", layers), ("SCHIEB", move), ("VERSCH", move),
    ("DREH", rotate), ("SPIEG", mirror), ("KREIS", circle), ("KRS", circle), ("ELLIP", ellipse),
    ("RECHT", rectangle), ("RAHMEN", rectangle), ("SPLINE", curve), ("POLY", curve),
    ("GERAD", line), ("LINIE", line), ("STRE", line), ("MASS", scale), ("SKAL", scale),
    ("VERZERR", scale), ("TEXT", letter_a), ("FONT", letter_a), ("SCHR", letter_a),
    ("ZEICHEN", letter_a), ("RELIEF", mountain), ("REL", mountain), ("WERKZ", cutter),
    ("FRAES", cutter), ("FRKORR", cutter), ("FRSPUR", cutter), ("BAHN", path), ("WEG", path),
    ("PROJ", cube), ("3D", cube), ("SCAN", grid), ("RASTER", grid), ("GITTER", grid),
    ("PRINTER", printer), ("AUSGABE", printer), ("BOHR", drill), ("PARAMETER", gear),
    ("EINGABE", gear), ("NAVIG", path),
]

TINTS = [BLUE, RED, GREEN, BROWN, (128, 0, 128), (0, 120, 120), DARK]


def draw(name):
    key = name.upper().lstrip("_")
    tint = TINTS[zlib.crc32(key.encode()) % len(TINTS)]
    icon = Icon()
    for word, motif in MOTIFS:
        if word in key:
            motif(icon, tint)
            return icon
    letters = "".join(ch for ch in key if ch in FONT)[:3] or "X"
    icon.box(1, 1, 14, 14, tint)
    icon.frame(1, 1, 14, 14, DARK)
    icon.text(2 + (3 - len(letters)) * 2, 6, letters, WHITE)
    return icon


PALETTE = {}


def symbol(colour):
    if colour not in PALETTE:
        PALETTE[colour] = ".#WDBRGYNpt0123456789abcdefghijk"[len(PALETTE)]
    return PALETTE[colour]


def picture_text(name, px):
    rows = ["".join(symbol(c) for c in row) for row in px]
    return "picture %s %d %d\n%s\n" % (name, len(px[0]), len(px), "\n".join(rows))


def status_icon(kind, on):
    """A 25 x 26 status icon of the menu bar."""
    px = [[(220, 220, 255)] * 25 for _ in range(26)]
    icon = Icon()
    if kind == "activity":
        icon.circle(7.5, 7.5, 5.5, DARK, RED if on else GREEN)
    elif kind in ("2D", "3D"):
        layers(icon, BLUE)
        if kind == "3D":
            icon.text(10, 10, "3", RED)
    else:
        path(icon, GREEN if on else GREY)
        icon.text(1, 1, kind, DARK)
    for y in range(16):
        for x in range(16):
            if icon.px[y][x] != GREY:
                px[y + 5][x + 4] = icon.px[y][x]
    return px


def tab_strip(active):
    """The picture behind the five tabs, 172 x 30, with tab n raised."""
    px = [[GREY] * 172 for _ in range(30)]
    for n in range(5):
        x1, x2 = 7 + 26 * n, 7 + 26 * n + 27
        top = 0 if n + 1 == active else 3
        for x in range(x1, x2):
            px[top][x] = WHITE
        for y in range(top, 30):
            px[y][x1] = WHITE
            px[y][x2 - 1] = DARK
        if n + 1 == active:
            for x in range(x1 + 1, x2 - 1):
                for y in range(top + 1, 30):
                    px[y][x] = (208, 208, 208)
    return px


def logo():
    px = [[(220, 220, 255)] * 119 for _ in range(25)]
    icon = [[None] * 119 for _ in range(25)]
    x = 8
    for ch in "PELO":
        rows = FONT[ch]
        for i, bit in enumerate(rows):
            if bit == "1":
                for dy in range(3):
                    for dx in range(3):
                        px[5 + (i // 3) * 3 + dy][x + (i % 3) * 3 + dx] = BLUE
        x += 12
    return px


def main():
    if len(sys.argv) != 3:
        print("usage: make_icons.py NAMES_FILE OUTPUT", file=sys.stderr)
        sys.exit(1)
    # Pictures that another source of the library already draws are left to it.
    seen = set()
    folder = os.path.dirname(os.path.abspath(sys.argv[2]))
    for other in sorted(os.listdir(folder)):
        path = os.path.join(folder, other)
        if other.endswith(".txt") and path != os.path.abspath(sys.argv[2]):
            with open(path, encoding="utf-8") as source:
                seen.update(line.split()[1].upper() for line in source
                            if line.startswith("picture "))
    pictures = []
    with open(sys.argv[1], encoding="ascii") as names:
        for raw in names:
            name = raw.strip()
            if not name or name.startswith("#"):
                continue
            # A name with a leading "_" is one of the program's own pictures;
            # the library holds it under the name without that character.
            key = name.lstrip("_")
            if key.upper() in seen:
                continue
            seen.add(key.upper())
            pictures.append(picture_text(key, draw(name).px))
    for kind, on, name in (("activity", True, "LDAktion"), ("activity", False, "LDFrei"),
                           ("2D", False, "LDGLayer2D"), ("3D", False, "LDGLayer3D"),
                           ("W", True, "LDWLayer"), ("W", False, "LDNotWLayer"),
                           ("P", True, "LDPLayer"), ("P", False, "LDNotPLayer")):
        pictures.append(picture_text(name, status_icon(kind, on)))
    for n in range(1, 6):
        pictures.append(picture_text("KReiter%d_8" % n, tab_strip(n)))
    pictures.append(picture_text("PELOLOGO", logo()))
    with open(sys.argv[2], "w", encoding="ascii") as out:
        out.write("# GENERATED FILE, do not edit: the command icons of the menus, the\n"
                  "# status icons of the menu bar, the tab pictures of the icon panel and\n"
                  "# the logo, drawn from the names in data/icons/command_icons.txt. Made\n"
                  "# again, from the top of the tree, with\n"
                  "#   python3 data/icons/make_icons.py data/icons/command_icons.txt "
                  "data/bitmaps/command_icons.txt\n")
        for colour, ch in PALETTE.items():
            out.write("colour %s %02X%02X%02X\n" % ((ch,) + colour))
        out.write("\n" + "\n".join(pictures))


if __name__ == "__main__":
    main()
