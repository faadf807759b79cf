"""Checks mirrored and scaled arcs of the DXF import against ezdxf.

ezdxf writes an R12 drawing with an ARC and a CIRCLE whose extrusion points
towards -Z (as CAD programs write every mirrored arc), and blocks of an arc
and a circle inserted with negative and with unequal scales. Each case lies
on a layer of its own; the format tool's dxf-import brings the drawing into
the layer files. Every point imported for a case must lie within 0.001 of
ezdxf's own geometry of it in world coordinates (its paths flattened finely),
and the ends of that geometry must be among the points: nothing dropped,
nothing left unmirrored. Exit code 77 means skipped.
"""
import math
import os
import shutil
import subprocess
import sys
import tempfile

from path_records import records

try:
    import ezdxf
    from ezdxf import path
except ImportError:
    sys.exit(77)

TOOL = sys.argv[1]
MESSAGES = sys.argv[2]
TOL = 0.001
failures = []


def polylines(entity):
    """ezdxf's world geometry of an entity, or of an insert's parts, as the
    entities' own exact vertices (a path would turn ellipses into curves
    that are off by more than the tolerance)."""
    parts = list(entity.virtual_entities()) if entity.dxftype() == "INSERT" else [entity]
    out = []
    for part in parts:
        if part.dxftype() == "ELLIPSE":
            vertices = part.flattening(0.00005)
        elif part.dxftype() in ("ARC", "CIRCLE"):
            vertices = part.flattening(0.00005)
        else:
            vertices = path.make_path(part).flattening(0.00005)
        out.append([(v.x, v.y) for v in vertices])
    return out


def distance_to(point, line):
    best = math.inf
    for (ax, ay), (bx, by) in zip(line, line[1:]):
        dx, dy = bx - ax, by - ay
        length = dx * dx + dy * dy
        t = 0.0 if length == 0 else max(0.0, min(1.0, ((point[0] - ax) * dx + (point[1] - ay) * dy) / length))
        best = min(best, math.hypot(point[0] - (ax + t * dx), point[1] - (ay + t * dy)))
    return best


doc = ezdxf.new("R12")
msp = doc.modelspace()
cases = []


def case(name):
    doc.layers.add(name)
    cases.append(name)
    return {"layer": name}


msp.add_arc((30, 20), 5, 10, 120, dxfattribs={**case("ARCMIRROR"), "extrusion": (0, 0, -1)})
msp.add_circle((40, 25), 3, dxfattribs={**case("CIRCLEMIRROR"), "extrusion": (0, 0, -1)})
inserts = [
    ("XMIRROR", {"xscale": -1}),
    ("YMIRROR", {"yscale": -1}),
    ("BOTHMIRROR", {"xscale": -1, "yscale": -1}),
    ("UNEQUAL", {"xscale": 2, "yscale": 3}),
    ("MIRRORTURNED", {"xscale": -1, "rotation": 30}),
]
for name, scales in inserts:
    attribs = case(name)
    block = doc.blocks.new(name="B" + name)
    block.add_arc((10, 0), 5, 20, 160, dxfattribs=attribs)
    block.add_circle((0, 8), 2, dxfattribs=attribs)
    msp.add_blockref("B" + name, (100, 100), dxfattribs={**attribs, **scales})

with tempfile.TemporaryDirectory() as folder:
    shutil.copy(MESSAGES, os.path.join(folder, "PELO.TX0"))
    doc.saveas(os.path.join(folder, "mirror.dxf"))
    order = [layer.dxf.name for layer in doc.layers]
    run = subprocess.run([TOOL, "dxf-import", "mirror.dxf"], cwd=folder, capture_output=True,
                         encoding="utf-8", errors="replace")
    if run.returncode != 0:
        failures.append(f"dxf-import failed: {run.stderr}")
    for name in cases:
        entity = next(e for e in msp if e.dxf.layer == name)
        lines = polylines(entity)
        pen = order.index(name)
        points = [(r[1], r[2]) for r in records(os.path.join(folder, f"Layer{pen}.TMP"))
                  if r[0] in (10, 11, 12)]
        if not points:
            failures.append(f"{name}: nothing imported")
            continue
        off = [p for p in points if min(distance_to(p, line) for line in lines) > TOL]
        if off:
            failures.append(f"{name}: {len(off)} of {len(points)} points off ezdxf's geometry, "
                            f"first {off[0]}")
        for line in lines:
            closed = math.hypot(line[0][0] - line[-1][0], line[0][1] - line[-1][1]) <= TOL
            for end in ([] if closed else [line[0], line[-1]]):
                if min(math.hypot(end[0] - p[0], end[1] - p[1]) for p in points) > TOL:
                    failures.append(f"{name}: ezdxf's end {end} not imported")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
