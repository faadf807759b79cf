"""Has Debian's gerbv read the drill fixtures and export each headless as
RS-274X (inch, format 3.6): the flash coordinates it writes, in
millimetres, must be the drill points of the format tool's excellon-read
(excellon_*.ncd) or ncdrill-read (ncdrill_*.ncd) within 0.001 mm, as the
same set of points. The Excellon fixtures cover "METRIC,TZ" (3.3),
"INCH,TZ" (2.4), their LZ forms with the trailing zeros left out, a
";FILE_FORMAT=" line and decimal coordinates; the NC drill fixtures declare
"METRIC,LZ" with three integer digits, so that both read the same numbers,
one of them with negative coordinates.
Exit code 77 means skipped (gerbv is not installed).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

TOOL = sys.argv[1]
FIXTURES = sys.argv[2]
GERBV = shutil.which("gerbv")
if not GERBV:
    sys.exit(77)


def gerbv_flashes(drill, work):
    out = os.path.join(work, "out.gbr")
    subprocess.run([GERBV, "-x", "rs274x", "-o", out, drill], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    text = open(out, encoding="utf-8", errors="replace").read()
    if "%MOIN*%" not in text or "%FSLAX36Y36*%" not in text:
        raise SystemExit(f"{drill}: gerbv wrote an unexpected unit or format")
    points = []
    x = y = 0
    for line in text.splitlines():
        if not line.endswith("D03*"):
            continue
        mx = re.search(r"X(-?\d+)", line)
        my = re.search(r"Y(-?\d+)", line)
        x = int(mx.group(1)) if mx else x
        y = int(my.group(1)) if my else y
        points.append((x / 1e6 * 25.4, y / 1e6 * 25.4))
    return points


def our_points(drill, work):
    out = os.path.join(work, "ours.txt")
    command = "ncdrill-read" if os.path.basename(drill).startswith("ncdrill") else "excellon-read"
    subprocess.run([TOOL, command, drill, out], check=True)
    points = []
    previous = None
    for line in open(out, encoding="utf-8", errors="replace"):
        fields = line.split()
        if fields[0] == "layer":
            continue
        kind, x, y, z = int(fields[0]), float(fields[1]), float(fields[2]), float(fields[3])
        if kind == 11:
            previous = (x, y, z)
        elif kind == 10:
            # Every hit is a move and a draw at the same point with z 0.
            if previous != (x, y, z) or z != 0:
                raise SystemExit(f"{drill}: draw {line.strip()} is not its move's point")
            points.append((x, y))
    return points


failed = False
fixtures = sorted(f for f in os.listdir(FIXTURES) if f.endswith(".ncd"))
with tempfile.TemporaryDirectory() as work:
    for name in fixtures:
        drill = os.path.join(FIXTURES, name)
        theirs = sorted(gerbv_flashes(drill, work))
        ours = sorted(our_points(drill, work))
        if not ours or len(theirs) != len(ours) or any(
                abs(a[0] - b[0]) > 0.001 or abs(a[1] - b[1]) > 0.001
                for a, b in zip(theirs, ours)):
            print(f"{name}: gerbv {theirs} ours {ours}")
            failed = True
        else:
            print(f"{name}: {len(ours)} points agree")
if failed:
    sys.exit(1)
