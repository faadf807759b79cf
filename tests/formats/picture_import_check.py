"""Checks the picture import on pictures written by Pillow.

Each picture is imported by pelo_format_tool picture-import in a copy of the
program folder (the scale dialog cancelled), and the header of the working
relief RELAR0.TMR is compared with what the picture holds. Exit code 77 means
skipped.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

try:
    from PIL import Image
except ImportError:
    sys.exit(77)

TOOL, PROGRAM = sys.argv[1], sys.argv[2]
failures = []


def check(condition, text):
    if not condition:
        failures.append(text)


def header(work):
    with open(os.path.join(work, "RELAR0.TMR"), "rb") as f:
        b = f.read(46)
    rows, cols, lo, hi = struct.unpack_from("<HHhh", b, 2)
    x, y, z = struct.unpack_from("<3f", b, 10)
    zmin, zmax = struct.unpack_from("<2f", b, 34)
    return rows, cols, lo, hi, x, y, z, zmin, zmax


def relief_rows(work):
    with open(os.path.join(work, "RELAR0.TMR"), "rb") as f:
        b = f.read()
    r, c = struct.unpack_from("<HH", b, 2)
    values = struct.unpack_from("<%dh" % (r * c), b, 128)
    return [list(values[y * c:(y + 1) * c]) for y in range(r)]


def grey8(r, g, b):
    s = 0.11 * b
    s += 0.59 * g
    s += 0.30 * r
    return int(s)


def run(work, name):
    return subprocess.run([TOOL, "picture-import", name], cwd=work, check=False).returncode


with tempfile.TemporaryDirectory() as work:
    for entry in os.listdir(PROGRAM):
        source = os.path.join(PROGRAM, entry)
        if os.path.isfile(source):
            shutil.copy(source, work)
    grey = Image.new("L", (1000, 500))
    grey.putpixel((10, 20), 255)
    grey.save(os.path.join(work, "grey.bmp"), dpi=(0, 0))
    check(run(work, "grey.bmp") == 0, "grey BMP not imported")
    rows, cols, lo, hi, x, y, z, zmin, zmax = header(work)
    check((rows, cols, lo, hi) == (500, 1000, 0, 255), "grey BMP header %r" % ((rows, cols, lo, hi),))
    check(abs(z - 0.02) < 1e-7 and abs(zmax - 5.1) < 1e-5, "grey BMP z step %g, top %g" % (z, zmax))
    check(abs(x - 10) < 1e-5 and abs(y - 10) < 1e-5, "grey BMP without resolution: %g %g" % (x, y))

    colour = Image.new("RGB", (30, 20), (255, 255, 255))
    colour.save(os.path.join(work, "colour.jpg"), dpi=(300, 300), quality=95)
    check(run(work, "colour.jpg") == 0, "JPEG not imported")
    rows, cols, lo, hi, x, y, z, zmin, zmax = header(work)
    check((rows, cols) == (20, 30), "JPEG size %r" % ((rows, cols),))
    check(abs(x - 25.4 / 300) < 1e-6, "JPEG at 300 dpi: %g" % x)
    check(hi > 255 and abs(z - 0.0002) < 1e-9, "JPEG grey scale %d, z step %g" % (hi, z))

    # PCX in 8 bits (palette indices) and in three 8-bit planes (greys); odd
    # widths make Pillow pad the lines.
    indexed = Image.new("L", (13, 5))
    colour = Image.new("RGB", (13, 5))
    for y in range(5):
        for x in range(13):
            indexed.putpixel((x, y), (x * 19 + y * 7) % 256)
            colour.putpixel((x, y), ((x * 37) % 256, (y * 53) % 256, 200 if x % 3 else 0))
    indexed.save(os.path.join(work, "index.pcx"))
    colour.save(os.path.join(work, "colour.pcx"))
    check(run(work, "index.pcx") == 0, "8-bit PCX not imported")
    want = [[(x * 19 + y * 7) % 256 for x in range(13)] for y in range(5)]
    check(relief_rows(work) == want, "8-bit PCX values %r" % relief_rows(work))
    check(header(work)[3] == max(max(r) for r in want), "8-bit PCX raw maximum")
    check(run(work, "colour.pcx") == 0, "24-bit PCX not imported")
    want = [[grey8(*colour.getpixel((x, y))) for x in range(13)] for y in range(5)]
    check(relief_rows(work) == want, "24-bit PCX greys %r" % relief_rows(work))

    before = open(os.path.join(work, "RELAR0.TMR"), "rb").read()
    with open(os.path.join(work, "notes.txt"), "w") as f:
        f.write("no picture")
    check(run(work, "notes.txt") != 0, "a text file reported as imported")
    check(open(os.path.join(work, "RELAR0.TMR"), "rb").read() == before, "a text file changed the relief")

for text in failures:
    print(text)
sys.exit(1 if failures else 0)
