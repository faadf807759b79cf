"""Has Debian's libwmf (wmf2svg) read the metafiles of a small writer here,
and compares its points with those of the format tool's wmf-read.

The fixtures have the placeable header or only the standard one (of type
1 and of type 2) and hold polylines, polygons, a polypolygon, a text output
and attribute records (pen, brush, text colour, object selection). wmf2svg
maps the points into its picture; both point lists, each normalised to its
own bounding box, must agree in order within 0.5 %.
Exit code 77 means skipped (wmf2svg is not installed).
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

TOOL = sys.argv[1]
WMF2SVG = shutil.which("wmf2svg")
if not WMF2SVG:
    sys.exit(77)


def record(function, params):
    return struct.pack("<IH", 3 + len(params), function) + struct.pack(
        "<%dh" % len(params), *params)


def metafile(placeable, records, kind=1):
    body = b"".join(record(f, p) for f, p in records) + struct.pack("<IH", 3, 0)
    largest = max(3 + len(p) for _, p in records)
    head = b""
    if placeable:
        h = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, -100, -100, 1200, 1200, 600, 0)
        check = 0
        for i in range(0, 20, 2):
            check ^= struct.unpack("<H", h[i:i + 2])[0]
        head = h + struct.pack("<H", check)
    size = (18 + len(body)) // 2
    return head + struct.pack("<HHHIHIH", kind, 9, 0x300, size, 3, largest, 0) + body


ATTRIBUTES = [
    (0x02FA, [0, 1, 0, 0, 0]),        # create a pen
    (0x012D, [0]),                    # select it
    (0x02FC, [0, 0, 0, 0]),           # create a brush
    (0x012D, [1]),
    (0x0209, [0, 0]),                 # text colour
    (0x0521, [5, 0x6568, 0x6c6c, 0x006f, 40, 900]),  # "hello" at (900, 40)
]
SHAPES = [
    (0x0325, [3, 0, 0, 600, 0, 600, 600]),
    (0x0324, [4, 100, 100, 300, 100, 300, 400, 100, 400]),
    (0x0538, [2, 3, 4, 0, 0, 60, 0, 0, 60, 500, 500, 550, 500, 550, 560, 500, 560]),
    (0x0325, [2, -50, 700, 1000, 20]),
]
FIXTURES = {
    "placeable": metafile(True, ATTRIBUTES[:3] + SHAPES[:2] + ATTRIBUTES[3:] + SHAPES[2:]),
    "plain1": metafile(False, ATTRIBUTES + SHAPES, 1),
    "plain2": metafile(False, SHAPES[:1] + ATTRIBUTES + SHAPES[1:], 2),
}


def normalised(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    w = (max(xs) - min(xs)) or 1
    h = (max(ys) - min(ys)) or 1
    return [((x - min(xs)) / w, (y - min(ys)) / h) for x, y in points]


def svg_points(text):
    points = []
    for m in re.finditer(r'<(polyline|polygon) points="([^"]*)"|<path d="([^"]*)"', text):
        data = m.group(2) if m.group(2) is not None else m.group(3)
        for x, y in re.findall(r"(-?[\d.]+),(-?[\d.]+)", data):
            points.append((float(x), float(y)))
    return points


failures = []
with tempfile.TemporaryDirectory() as tmp:
    os.chdir(tmp)
    for name, data in FIXTURES.items():
        with open(name + ".wmf", "wb") as f:
            f.write(data)
        r = subprocess.run([WMF2SVG, "-o", name + ".svg", name + ".wmf"], capture_output=True,
                           encoding="utf-8", errors="replace")
        if r.returncode != 0:
            failures.append(f"{name}: wmf2svg exit {r.returncode}: {r.stderr[-300:]}")
            continue
        theirs = svg_points(open(name + ".svg", encoding="utf-8", errors="replace").read())
        r = subprocess.run([TOOL, "wmf-read", name + ".wmf", name + ".txt"])
        rows = [l.split() for l in open(name + ".txt").read().splitlines()[1:]]
        ours = [(float(x), float(y)) for _, x, y, _ in rows]
        moves = sum(1 for t, *_ in rows if t == "11")
        if r.returncode != 0 or moves != 5 or len(ours) != len(theirs):
            failures.append(f"{name}: exit {r.returncode}, {moves} moves, {len(ours)} points "
                            f"against wmf2svg's {len(theirs)}")
            continue
        for i, (a, b) in enumerate(zip(normalised(ours), normalised(theirs))):
            if abs(a[0] - b[0]) > 0.005 or abs(a[1] - b[1]) > 0.005:
                failures.append(f"{name}: point {i} {a}, wmf2svg {b}")
for f in failures:
    print(f)
sys.exit(1 if failures else 0)
