"""Checks the DXF reader and writer against ezdxf.

Drawings written by ezdxf are read by our reader and compared with ezdxf's
own breakdown of the same entities; every file our writer writes must pass
ezdxf's audit and read back entity by entity. Exit code 77 means skipped.
"""
import math
import os
import subprocess
import sys
import tempfile

try:
    import ezdxf
except ImportError:
    sys.exit(77)

TOOL = sys.argv[1]
TOL = 0.001
TWO_PI = 2 * math.pi
failures = []


def check(condition, text):
    if not condition:
        failures.append(text)


def close(a, b, tol=TOL):
    return abs(a - b) <= tol


def close_angle(a, b):
    d = (a - b) % TWO_PI
    return d <= TOL or TWO_PI - d <= TOL


def read_ours(path):
    out = path + ".txt"
    subprocess.run([TOOL, "dxf-read", path, out], check=False)
    records, texts, head = [], [], None
    with open(out) as f:
        for line in f:
            parts = line.split()
            if parts[0] == "result":
                head = (int(parts[1]), int(parts[3]))
            elif parts[0] == "text":
                texts.append(tuple(float(v) for v in parts[1:4]))
            else:
                t = int(parts[0])
                if t in (10, 11, 12, 13, 20, 21):
                    records.append((t, float(parts[1]), float(parts[2]), float(parts[3])))
    return head, records, texts


def primitives(entities):
    for e in entities:
        kind = e.dxftype()
        if kind in ("INSERT", "POLYLINE"):
            yield from primitives(e.virtual_entities())
        else:
            yield e


def expected_records(e):
    kind = e.dxftype()
    if kind == "LINE":
        s, t = e.dxf.start, e.dxf.end
        return [("move", s.x, s.y), ("draw", t.x, t.y)]
    if kind == "POINT":
        p = e.dxf.location
        return [("move", p.x, p.y), ("draw", p.x, p.y)]
    if kind == "CIRCLE":
        c, r = e.dxf.center, e.dxf.radius
        return [("move", c.x + r, c.y), ("arc", r, 0.0, -TWO_PI)]
    if kind == "ARC":
        c, r = e.dxf.center, e.dxf.radius
        a0 = math.radians(e.dxf.start_angle)
        sweep = math.radians((e.dxf.end_angle - e.dxf.start_angle) % 360)
        return [("move", c.x + r * math.cos(a0), c.y + r * math.sin(a0)), ("arc", r, a0, sweep)]
    if kind == "ELLIPSE":
        c, major, ratio = e.dxf.center, e.dxf.major_axis, e.dxf.ratio
        length = math.hypot(major.x, major.y)
        rx, ry = (length, length * ratio) if abs(major.x) >= abs(major.y) else (length * ratio, length)
        start, end = e.dxf.start_param, e.dxf.end_param
        if close(abs(end - start), TWO_PI):
            start, sweep = 0.0, -TWO_PI
        else:
            # ezdxf counts its parameter from the major axis; ours from x.
            sweep = (end - start) % TWO_PI
            start += math.atan2(major.y, major.x)
        return [("move", c.x + rx * math.cos(start), c.y + ry * math.sin(start)),
                ("radii", rx, ry), ("ellipse", start, sweep)]
    return []


def compare(name, expected, ours):
    check(len(expected) == len(ours), f"{name}: {len(expected)} records expected, {len(ours)} read")
    for i, (want, got) in enumerate(zip(expected, ours)):
        kind, t = want[0], got[0]
        if kind == "move":
            ok = t == 11 and close(want[1], got[1]) and close(want[2], got[2])
        elif kind == "draw":
            ok = t == 10 and close(want[1], got[1]) and close(want[2], got[2])
        elif kind == "arc":
            ok = t == 13 and close(want[1], got[1]) and close_angle(want[2], got[2]) and close(
                want[3], got[3])
        elif kind == "radii":
            ok = t == 20 and close(want[1], got[1]) and close(want[2], got[2])
        else:
            ok = t == 21 and close_angle(want[1], got[1]) and close(want[2], got[2])
        check(ok, f"{name}: record {i}: expected {want}, read {got}")


def reader_checks(folder):
    doc = ezdxf.new("R12")
    doc.header["$DWGCODEPAGE"] = "ANSI_1252"
    doc.linetypes.add("STRICH", [1.0, 0.6, -0.4], description="Strich")
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 5))
    msp.add_line((1.25, -3.5), (-7.75, 2.125), dxfattribs={"linetype": "STRICH"})
    msp.add_circle((5, 5), 2.5)
    msp.add_arc((1, 2), 3, 30, 120)
    msp.add_arc((0, 0), 2, 350, 10)
    msp.add_point((7, 8))
    msp.add_polyline2d([(0, 0, 0, 0, 1), (10, 0, 0, 0, -0.5), (10, 10, 0, 0, 0)], format="xyseb",
                       close=True)
    msp.add_polyline2d([(20, 0), (25, 3), (30, 0)])
    block = doc.blocks.new("B", base_point=(1, 1))
    block.add_circle((0, 0), 5)
    block.add_line((0, 0), (3, 0))
    block.add_arc((0, 0), 2, 0, 90)
    msp.add_blockref("B", (20, 20), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 30})
    msp.add_blockref("B", (-20, 20), dxfattribs={"xscale": 2, "yscale": 3})
    msp.add_text("Hallo", dxfattribs={"height": 2.5, "insert": (3, 4)})
    path = os.path.join(folder, "ezdxf.dxf")
    doc.saveas(path)

    head, ours, texts = read_ours(path)
    check(head == (0, head[1] if head else 0), f"reader result {head}")
    expected = []
    for e in primitives(msp):
        expected.extend(expected_records(e))
    compare("ezdxf drawing", expected, ours)
    check(len(texts) == 1 and close(texts[0][0], 3) and close(texts[0][1], 4)
          and close(texts[0][2], 2.5), f"text record {texts}")


def writer_checks(folder):
    paths = [
        "11 0 0 0", "10 10 0 0", "10 10 10 0", "128 3 0 0", "11 20 0 0", "10 25.125 3.5 0",
        "10 30 0 -1.5", "11 40 0 0", f"13 5 {math.pi} {-math.pi / 2}", "10 35 -5 0",
    ]
    source = os.path.join(folder, "paths.txt")
    with open(source, "w") as f:
        f.write("\n".join(paths) + "\n")
    for style in (1, 2):
        out = os.path.join(folder, f"ours{style}.dxf")
        subprocess.run([TOOL, "dxf-write", source, out, "3", str(style)], check=True)
        doc = ezdxf.readfile(out)
        auditor = doc.audit()
        check(not auditor.has_errors, f"style {style}: audit errors {auditor.errors}")
        entities = list(doc.modelspace())
        kinds = [e.dxftype() for e in entities]
        if style == 1:
            # The last draw does not start at the arc's end: a LINE from there.
            check(kinds == ["LINE", "LINE", "LINE", "LINE", "ARC", "LINE"],
                  f"style 1 entities {kinds}")
            lines = [e for e in entities if e.dxftype() == "LINE"]
            check(close(lines[2].dxf.end.x, 25.125) and close(lines[2].dxf.end.y, 3.5),
                  "style 1 line end")
            check([e.dxf.layer for e in lines] == ["0", "0", "3", "3", "3"], "style 1 layers")
            check(close(lines[4].dxf.start.x, 45) and close(lines[4].dxf.start.y, 5),
                  "style 1 line after the arc")
            arc = entities[4]
            check(close(arc.dxf.center.x, 45) and close(arc.dxf.radius, 5), "style 1 arc")
        else:
            # Arcs are left out of polylines.
            check(kinds == ["POLYLINE"] * 3, f"style 2 entities {kinds}")
            first = [v.dxf.location for v in entities[0].vertices]
            check(len(first) == 3 and close(first[2].y, 10), f"style 2 vertices {first}")
            second = [v.dxf.location for v in entities[1].vertices]
            check(len(second) == 3 and close(second[2].z, -1.5), f"style 2 z {second}")


def main():
    with tempfile.TemporaryDirectory() as folder:
        os.chdir(folder)
        reader_checks(folder)
        writer_checks(folder)
    for f in failures:
        print("FAIL:", f)
    print(f"ezdxf checks: {len(failures)} failed")
    return 1 if failures else 0


sys.exit(main())
