"""Has Debian's ghostscript render the EPS files of the format tool's
eps-write and turn drawings into Illustrator notation for eps-read.

1. Every EPS written (a closed square in both path styles, an open path, a
   path after a tool record that widens the line, the curves of fitted
   arcs and a path with a Bezier curve) is drawn by ghostscript as it stands, cropped to its own box
   (-dEPSCrop). The bbox device's box of the ink must lie within the file's
   %%BoundingBox and, where the width is known, equal its
   %%HiResBoundingBox within 0.1 point; the rendering has ink on every
   point of the path, and the square is filled in style 2 and only
   outlined in style 1.
2. ghostscript's ps2ai.ps turns a PostScript drawing (lines, a closed
   path, a curve) into Illustrator notation, which eps-read reads with the
   drawing's points times 25.4 / 72 within 0.01 mm; ps2pdf's PDF of the same
   drawing is refused as PDF, and eps2write's EPS of it (PDF page
   operators under a scaling matrix) reads like ps2ai's.
Exit code 77 means skipped (ghostscript is not installed).
"""
import glob
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

TOOL = sys.argv[1]
GS = shutil.which("gs")
PS2PDF = shutil.which("ps2pdf")
PS2AI = sorted(glob.glob("/usr/share/ghostscript/*/lib/ps2ai.ps"))
try:
    from PIL import Image
except ImportError:
    Image = None
if not GS or not PS2PDF or not PS2AI or Image is None:
    sys.exit(77)

MM = 72 / 25.4
failures = []


def fail(text):
    failures.append(text)


def write_path(name, records):
    with open(name, "wb") as f:
        for r in records:
            f.write(struct.pack("<Bfff", *r))


def run(args, **kw):
    return subprocess.run(args, capture_output=True, encoding="utf-8", errors="replace", **kw)


def gs_bbox(ps):
    r = run([GS, "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=bbox", ps])
    m = re.search(r"%%HiResBoundingBox: ([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+)", r.stderr)
    if r.returncode != 0 or not m:
        fail(f"{ps}: ghostscript failed: {r.stderr[-400:]}")
        return None
    return [float(v) for v in m.groups()]


def file_bbox(eps, comment="BoundingBox"):
    text = open(eps, "rb").read().decode("latin-1")
    m = re.search(r"%%" + comment + r":\s+([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+)", text)
    return [float(v) for v in m.groups()]


def render(eps, png):
    """The EPS drawn at 72 dpi on a page of its own box; None on failure."""
    r = run([GS, "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-dEPSCrop", "-sDEVICE=png16m",
             "-r72", "-sOutputFile=" + png, eps])
    if r.returncode != 0 or "Error" in r.stdout + r.stderr:
        fail(f"{eps}: ghostscript did not draw it: {(r.stdout + r.stderr)[-300:]}")
        return None
    return file_bbox(eps)


def ink_near(png, box, x, y):
    """Whether the rendering is dark within two pixels of the point (in
    points); a point on the page's edge is looked for inside it."""
    with Image.open(png) as im:
        rgb = im.convert("RGB")
        px, py = round(x - box[0]), round(im.height - 1 - (y - box[1]))
        px, py = min(max(px, 0), im.width - 1), min(max(py, 0), im.height - 1)
        for dx in (-2, -1, 0, 1, 2):
            for dy in (-2, -1, 0, 1, 2):
                if 0 <= px + dx < im.width and 0 <= py + dy < im.height and \
                        max(rgb.getpixel((px + dx, py + dy))) < 160:
                    return True
    return False


def expect_read(name, eps, want):
    """eps-read of the file gives the records of want, points in 1/72 inch."""
    r = run([TOOL, "eps-read", eps, name + ".txt", "0"])
    got = [l.split() for l in open(name + ".txt").read().splitlines()[1:]]
    if r.returncode != 0 or len(got) != len(want):
        fail(f"{name}: eps-read exit {r.returncode}, records {got}")
        return
    for g, (t, x, y) in zip(got, want):
        if int(g[0]) != t or abs(float(g[1]) - x * 25.4 / 72) > 0.01 or \
                abs(float(g[2]) - y * 25.4 / 72) > 0.01:
            fail(f"{name}: record {g}, expected {t} {x * 25.4 / 72} {y * 25.4 / 72}")


def pixel(png, x, y):
    """The RGB of a pixel of the rendering, y counted upwards."""
    with Image.open(png) as im:
        return im.convert("RGB").getpixel((x, im.height - 1 - y))


with tempfile.TemporaryDirectory() as tmp:
    os.chdir(tmp)
    square = [(11, 10, 10, 0), (10, 60, 10, 0), (10, 60, 60, 0), (10, 10, 60, 0),
              (10, 10, 10, 0), (11, 10, 10, 0)]
    cases = {
        "square1": (square, 1, 1, 0.215),
        "square2": (square, 2, 1, 0.215),
        "open": ([(11, 20, 20, 0), (10, 80, 20, 0), (10, 80, 70, 0), (10, 20, 70, 0)], 1, 1, None),
        "wide": ([(150, 0, 0.5, 0)] + square, 1, 1, 1.0 * MM),
        "arcs": ([(11, 40, 40, 0)] + [(10, 30 + 10 * math.cos(a * math.pi / 20),
                                        40 + 10 * math.sin(a * math.pi / 20), 0)
                                       for a in range(0, 21)], 2, 2, None),
        "bezier": ([(11, 10, 10, 0), (14, 20, 40, 0), (15, 50, 40, 0), (16, 60, 10, 0),
                    (10, 60, 30, 0)], 1, 1, None),
    }
    for name, (records, style, curves, width) in cases.items():
        write_path(name + ".TMP", records)
        r = run([TOOL, "eps-write", name + ".TMP", name + ".eps", str(style), str(curves)])
        if r.returncode != 0:
            fail(f"{name}: eps-write exit {r.returncode}")
            continue
        got = gs_bbox(name + ".eps")
        if got is None:
            continue
        box = file_bbox(name + ".eps")
        if got[0] < box[0] or got[1] < box[1] or got[2] > box[2] or got[3] > box[3]:
            fail(f"{name}: ghostscript's box {got} leaves the file's {box}")
        hires = file_bbox(name + ".eps", "HiResBoundingBox")
        if width is not None and any(abs(a - b) > 0.1 for a, b in zip(got, hires)):
            fail(f"{name}: ghostscript's box {got}, the file's {hires}")
        page = render(name + ".eps", name + ".png")
        if page is None:
            continue
        points = [(x * MM, y * MM) for t, x, y, z in records if t in (10, 11, 16)]
        missed = [p for p in points if not ink_near(name + ".png", page, *p)]
        if missed:
            fail(f"{name}: no ink at {missed[:3]}")
    # The square's inside: filled in style 2, empty in style 1; its edge
    # drawn in both.
    for name, filled in (("square1", False), ("square2", True)):
        page = file_bbox(name + ".eps")
        inside = pixel(name + ".png", round(35 * MM - page[0]), round(35 * MM - page[1]))
        edge = pixel(name + ".png", round(35 * MM - page[0]), round(10 * MM - page[1]))
        # CMYK black comes out as a dark grey of ghostscript's colour managing.
        if (max(inside) < 80) != filled or (not filled and inside != (255, 255, 255)):
            fail(f"{name}: inside pixel {inside}, filled expected {filled}")
        if max(edge) >= 80:
            fail(f"{name}: the outline is not drawn")

    # ps2ai and ps2pdf of one drawing.
    with open("draw.ps", "w") as f:
        f.write("%!PS\nnewpath 100 100 moveto 200 100 lineto 200 200 lineto closepath stroke\n"
                "newpath 50 300 moveto 100 400 200 400 250 300 curveto stroke\n"
                "newpath 300 50 moveto 400 80 lineto stroke\nshowpage\n")
    want = [(11, 100, 100), (10, 200, 100), (10, 200, 200), (10, 100, 100),
            (11, 50, 300), (14, 100, 400), (15, 200, 400), (16, 250, 300),
            (11, 300, 50), (10, 400, 80)]
    with open("draw.ai", "w") as out:
        r = subprocess.run([GS, "-q", "-dNODISPLAY", "-dNOSAFER", PS2AI[-1], "draw.ps"],
                           stdout=out, stderr=subprocess.PIPE, encoding="utf-8", errors="replace")
    if r.returncode != 0:
        fail(f"ps2ai failed: {r.stderr[-300:]}")
    else:
        expect_read("ps2ai", "draw.ai", want)
    # eps2write's EPS of the drawing: PDF page operators after a scaling cm.
    r = run([GS, "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=eps2write",
             "-sOutputFile=draw.eps", "draw.ps"])
    if r.returncode != 0:
        fail(f"eps2write failed: {r.stderr[-300:]}")
    else:
        expect_read("eps2write", "draw.eps", want)
    r = run([PS2PDF, "draw.ps", "draw.pdf"])
    if r.returncode != 0:
        fail("ps2pdf failed")
    else:
        r = run([TOOL, "eps-read", "draw.pdf", "pdf.txt", "10"])
        status = open("pdf.txt").read().splitlines()
        if r.returncode != 1 or status != ["pdf"]:
            fail(f"the PDF was not refused: exit {r.returncode}, {status}")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
