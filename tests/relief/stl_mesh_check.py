"""Checks the STL reader and the mesh rasteriser against outside software.

numpy-stl (Debian's python3-stl) writes the meshes, in ASCII and binary
form: a sphere cap, a torus, a mesh with overhangs and one with degenerate
and duplicate facets. admesh counts the facets of every file; the reader
must give as many triangles, and the title of a binary file must name that
count. An independent z-buffer (numpy, barycentric point-in-triangle)
rasterises each mesh onto the grid the format tool used; every cell whose
sample point lies more than one cell from every triangle edge must agree
within one z step. A relief row holds the surface on its scan line, a fifth
of a y step above the row, so the z-buffer samples there too. Exit code 77
means skipped.
"""
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

try:
    import numpy as np
    from stl import mesh, Mode
except ImportError:
    sys.exit(77)
if shutil.which("admesh") is None:
    sys.exit(77)

TOOL = os.path.abspath(sys.argv[1])
GRID = 90
failures = []


def check(condition, text):
    if not condition:
        failures.append(text)


def height_field(f, r_max, rings, sectors):
    """Triangles of z = f(x, y) over a disc, a fan in the middle."""
    tris = []
    pts = lambda r, a: (r * math.cos(a), r * math.sin(a))
    for i in range(rings):
        r0, r1 = r_max * i / rings, r_max * (i + 1) / rings
        for j in range(sectors):
            a0, a1 = 2 * math.pi * j / sectors, 2 * math.pi * (j + 1) / sectors
            p = [pts(r0, a0), pts(r1, a0), pts(r1, a1), pts(r0, a1)]
            q = [(x, y, f(x, y)) for x, y in p]
            if i == 0:
                tris.append([q[0], q[1], q[2]])
            else:
                tris.append([q[0], q[1], q[2]])
                tris.append([q[0], q[2], q[3]])
    return tris


def sphere_cap():
    return height_field(lambda x, y: math.sqrt(max(0.0, 30.0**2 - x * x - y * y)) - 20.0, 20.0, 5, 12)


def torus():
    tris = []
    big, small, n, m = 20.0, 6.0, 16, 10
    def p(i, j):
        u, v = 2 * math.pi * i / n, 2 * math.pi * j / m
        return ((big + small * math.cos(v)) * math.cos(u), (big + small * math.cos(v)) * math.sin(u),
                small * math.sin(v))
    for i in range(n):
        for j in range(m):
            a, b, c, d = p(i, j), p(i + 1, j), p(i + 1, j + 1), p(i, j + 1)
            tris += [[a, b, c], [a, c, d]]
    return tris


def overhangs():
    # A tilted roof over a lower floor that reaches out beyond it on both
    # sides: from above, the roof hides the floor beneath it.
    floor = [[(-30, -20, 0), (30, -20, 0), (30, 20, 0)], [(-30, -20, 0), (30, 20, 0), (-30, 20, 0)]]
    roof = [[(-15, -25, 10), (15, -25, 14), (15, 25, 18)], [(-15, -25, 10), (15, 25, 18), (-15, 25, 14)]]
    return floor + roof


def degenerate():
    tris = sphere_cap()
    tris += tris[:6]  # duplicates
    tris.append([(1, 1, 1), (1, 1, 1), (1, 1, 1)])  # a point
    tris.append([(0, 0, 0), (5, 5, 5), (10, 10, 10)])  # a line
    return tris


def write(tris, name, mode):
    m = mesh.Mesh(np.zeros(len(tris), dtype=mesh.Mesh.dtype))
    m.vectors[:] = np.array(tris, dtype=np.float32)
    m.save(name, mode=mode)


def admesh_facets(name):
    # admesh echoes the binary header, which may hold any byte: only its
    # number lines are read, as bytes.
    out = subprocess.run(["admesh", "-c", name], capture_output=True).stdout
    for line in out.splitlines():
        found = re.match(rb"\s*Number of facets\s*:\s*(\d+)", line)
        if found:
            return int(found.group(1))
    return -1


def zbuffer(tris, columns, rows, x0, y0, xs, ys):
    xs_ = x0 + xs * np.arange(columns)
    ys_ = y0 + ys * (np.arange(rows) + 0.2)
    px, py = np.meshgrid(xs_, ys_)  # row r at index r, from the y origin up
    z = np.full(px.shape, -np.inf)
    far = np.full(px.shape, np.inf)
    cell = max(xs, ys)
    for t in np.array(tris, dtype=np.float64):
        (ax, ay, az), (bx, by, bz), (cx, cy, cz) = t
        det = (by - cy) * (ax - cx) + (cx - bx) * (ay - cy)
        for (sx, sy), (ex, ey) in (((ax, ay), (bx, by)), ((bx, by), (cx, cy)), ((cx, cy), (ax, ay))):
            dx, dy = ex - sx, ey - sy
            length = dx * dx + dy * dy
            s = np.clip(((px - sx) * dx + (py - sy) * dy) / length, 0, 1) if length > 0 else 0
            far = np.minimum(far, np.hypot(px - (sx + s * dx), py - (sy + s * dy)))
        if abs(det) < 1e-12:
            continue
        l1 = ((by - cy) * (px - cx) + (cx - bx) * (py - cy)) / det
        l2 = ((cy - ay) * (px - cx) + (ax - cx) * (py - cy)) / det
        l3 = 1 - l1 - l2
        inside = (l1 >= 0) & (l2 >= 0) & (l3 >= 0)
        z = np.where(inside, np.maximum(z, l1 * az + l2 * bz + l3 * cz), z)
    return z, far > cell


def check_raster(tris, name, work):
    out = os.path.join(work, "raster.txt")
    code = subprocess.run([TOOL, "stl-raster", name, str(GRID), out], cwd=work).returncode
    check(code == 0, "%s: stl-raster failed" % name)
    if code != 0:
        return
    with open(out) as f:
        head = f.readline().split()
        rows_text = [list(map(int, line.split())) for line in f if line.strip()]
    columns, rows = int(head[0]), int(head[1])
    x0, y0, xs, ys, zo, zs = map(float, head[2:8])
    floor = int(head[8])
    ours = np.array(rows_text[::-1])  # file rows run from the top
    z, judged = zbuffer(tris, columns, rows, x0, y0, xs, ys)
    expected = np.where(np.isfinite(z), np.rint((z - zo) / zs), floor)
    bad = judged & (np.abs(ours - expected) > 1)
    check(judged.sum() > columns, "%s: too few cells to judge" % name)
    check(not bad.any(), "%s: %d of %d judged cells differ, first at %s (ours %s, z-buffer %s)"
          % (name, bad.sum(), judged.sum(), np.argwhere(bad)[:1].tolist(),
             ours[bad][:3].tolist(), expected[bad][:3].tolist()))


with tempfile.TemporaryDirectory() as work:
    for label, tris in (("cap", sphere_cap()), ("torus", torus()), ("overhangs", overhangs()),
                        ("degenerate", degenerate())):
        for mode, suffix in ((Mode.ASCII, "ascii"), (Mode.BINARY, "binary")):
            name = os.path.join(work, "%s_%s.stl" % (label, suffix))
            write(tris, name, mode)
            facets = admesh_facets(name)
            check(facets == len(tris), "%s: admesh counts %d facets, %d written" % (name, facets, len(tris)))
            listing = os.path.join(work, "read.txt")
            code = subprocess.run([TOOL, "stl-read", name, listing], cwd=work).returncode
            check(code == 0, "%s: stl-read failed" % name)
            with open(listing, encoding="latin-1") as f:
                title = f.readline().rstrip("\n")
                count = int(f.readline().split()[1])
            check(count == facets, "%s: %d triangles read, admesh counts %d" % (name, count, facets))
            if mode == Mode.BINARY:
                check(title.startswith("STL - Bin\xe4r %d Faces " % facets), "%s: title %r" % (name, title))
            else:
                check(title.startswith("STL - ASCII solid"), "%s: title %r" % (name, title))
            check_raster(tris, name, work)

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
