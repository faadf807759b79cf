"""Checks the 3D-face reader of the relief import against ezdxf.

ezdxf writes DXF files of 3DFACE entities (triangles with a repeated fourth
corner, quads, faces with a colour, on layers, beside lines and circles, in
the R12 and R2010 layouts, with large and small coordinates that ezdxf
writes with exponents); our reader must give the faces in order, corner by
corner, and a box whose z range includes 0. Exit code 77 means skipped.
"""
import os
import subprocess
import sys
import tempfile

try:
    import ezdxf
except ImportError:
    sys.exit(77)

TOOL = os.path.abspath(sys.argv[1])
failures = []


def check(condition, text):
    if not condition:
        failures.append(text)


def close(a, b):
    return abs(a - b) <= 1e-4 * max(1.0, abs(a), abs(b))


FACES = [
    [(0, 0, 0), (10, 0, 1), (0, 10, 2), (0, 10, 2)],
    [(10, 0, 1), (10, 10, 3), (0, 10, 2), (5, 5, 8)],
    [(1.5e5, -2.5e-3, 12), (1.5e5 + 7, 0, 12), (1.5e5 + 7, 9, 20), (1.5e5, 9, 20)],
    [(-3, -4, -5), (3, -4, -5), (0, 4, -1), (0, 4, -1)],
    [(2.5e-7, 0, 0), (4, 0, 0), (4, 4, 1e-6), (0, 4, 0)],
]


def write(path, version):
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    doc.layers.add("FLAECHEN")
    msp.add_line((0, 0), (50, 50))
    for i, face in enumerate(FACES):
        attribs = {"layer": "FLAECHEN"} if i % 2 else {"color": 3}
        msp.add_3dface(face, dxfattribs=attribs)
        msp.add_circle((i, i), 2)
    doc.saveas(path)


def read_ours(path):
    out = path + ".txt"
    # The tool keeps its scratch path files in the folder it runs in.
    code = subprocess.run([TOOL, "dxf-faces", path, out], check=False,
                          cwd=os.path.dirname(path)).returncode
    check(code == 0, "%s: dxf-faces failed" % path)
    with open(out) as f:
        box = list(map(float, f.readline().split()[1:]))
        records = [line.split() for line in f if line.strip()]
    return box, [(int(r[0]), float(r[1]), float(r[2]), float(r[3])) for r in records]


with tempfile.TemporaryDirectory() as work:
    for version in ("R12", "R2000", "R2010"):
        path = os.path.join(work, "faces_%s.dxf" % version)
        write(path, version)
        box, records = read_ours(path)
        check(len(records) == 5 * len(FACES), "%s: %d records for %d faces" % (version, len(records), len(FACES)))
        for i, face in enumerate(FACES):
            got = records[5 * i:5 * i + 5]
            if len(got) < 5:
                break
            check(got[0][0] == 11 and all(r[0] == 12 for r in got[1:]), "%s face %d: record types" % (version, i))
            for k, corner in enumerate(face + [face[0]]):
                check(all(close(a, b) for a, b in zip(got[k][1:], corner)),
                      "%s face %d corner %d: %s, ezdxf wrote %s" % (version, i, k, got[k][1:], corner))
        corners = [c for face in FACES for c in face]
        want = [min(c[0] for c in corners), min(c[1] for c in corners), min(0, min(c[2] for c in corners)),
                max(c[0] for c in corners), max(c[1] for c in corners), max(0, max(c[2] for c in corners))]
        check(all(close(a, b) for a, b in zip(box, want)), "%s: box %s, expected %s" % (version, box, want))

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
