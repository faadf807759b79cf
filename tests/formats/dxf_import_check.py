"""Checks the DXF import into the layers against drawings written by ezdxf.

ezdxf writes an R12 drawing with LINE and POLYLINE entities on several
layers, a dashed line type under $LTSCALE and a TEXT under $DWGCODEPAGE; the
format tool's dxf-import brings it into the layer files of a fresh program
folder. Every solid entity must come back as ezdxf's own points within 0.001,
in the layer file of its pen (the layer's place in the layer table), the
dashed line cut at its pattern, and the text as one text object.
Exit code 77 means skipped.
"""
import os
import shutil
import subprocess
import sys
import tempfile

from path_records import records

try:
    import ezdxf
except ImportError:
    sys.exit(77)

TOOL = sys.argv[1]
MESSAGES = sys.argv[2]
TOL = 0.001
failures = []


def contains_run(recs, points):
    """The points as a move followed by draws somewhere in the records."""
    for i, r in enumerate(recs):
        if r[0] != 11 or i + len(points) > len(recs):
            continue
        run = recs[i:i + len(points)]
        if all(abs(a[1] - p[0]) <= TOL and abs(a[2] - p[1]) <= TOL for a, p in zip(run, points)) \
                and all(a[0] in (10, 12) for a in run[1:]):
            return True
    return False


doc = ezdxf.new("R12")
doc.header["$LTSCALE"] = 1.0
doc.header["$DWGCODEPAGE"] = "ANSI_1252"
doc.linetypes.add("STRICH", pattern=[3.0, 2.0, -1.0], description="dash 2 gap 1")
for name in ("KONTUR", "BOHRUNG", "TEXTE"):
    doc.layers.add(name)
msp = doc.modelspace()
solid = []
msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "KONTUR"})
solid.append(("KONTUR", [(0, 0), (10, 0)]))
msp.add_polyline2d([(1, 1), (5, 1.5), (7.25, 4), (1, 6)], dxfattribs={"layer": "BOHRUNG"})
solid.append(("BOHRUNG", [(1, 1), (5, 1.5), (7.25, 4), (1, 6)]))
msp.add_line((20, 20), (23.5, 27.125), dxfattribs={"layer": "BOHRUNG"})
solid.append(("BOHRUNG", [(20, 20), (23.5, 27.125)]))
msp.add_line((0, 50), (10, 50), dxfattribs={"layer": "TEXTE", "linetype": "STRICH"})
msp.add_text("Grüße", dxfattribs={"layer": "TEXTE", "height": 2.5, "insert": (3, 3)})

with tempfile.TemporaryDirectory() as folder:
    shutil.copy(MESSAGES, os.path.join(folder, "PELO.TX0"))
    doc.saveas(os.path.join(folder, "plan.dxf"))
    # The pen of a layer is its place in the layer table as written.
    order = [layer.dxf.name for layer in doc.layers]
    run = subprocess.run([TOOL, "dxf-import", "plan.dxf"], cwd=folder, capture_output=True,
                         encoding="utf-8", errors="replace")
    if run.returncode != 0:
        failures.append(f"dxf-import failed: {run.stderr}")
    for layer, points in solid:
        pen = order.index(layer)
        recs = records(os.path.join(folder, f"Layer{pen}.TMP"))
        if not contains_run(recs, points):
            failures.append(f"{layer} (pen {pen}): {points} not found in {recs}")
    pen = order.index("TEXTE")
    dashed = [r for r in records(os.path.join(folder, f"Layer{pen}.TMP")) if r[2] == 50.0]
    ends = [(r[0], round(r[1], 3)) for r in dashed]
    want = [(11, 0), (10, 2), (11, 3), (10, 5), (11, 6), (10, 8), (11, 9), (10, 10)]
    if ends != want:
        failures.append(f"dashed line: {ends} instead of {want}")
    hs = open(os.path.join(folder, "HS01.TMP"), "rb").read()
    if len(hs) != 379 + 219:
        failures.append(f"HS01.TMP holds {len(hs)} bytes instead of one text object")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
