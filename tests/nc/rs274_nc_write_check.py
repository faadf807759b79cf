"""Writes a path file through the format tool's nc-write, as the export would
with the settings of a fresh program folder, and has LinuxCNC's rs274 read
the program: it must take the whole program, and its moves must reach every
corner of the path at the cutting depth and leave the work at the end.
Exit code 77 means skipped (rs274 is not installed).
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

TOOL = sys.argv[1]
MESSAGES = sys.argv[2]
RS274 = shutil.which("rs274")
if not RS274:
    sys.exit(77)

DEPTH = 1.0
CORNERS = [(10, 20), (40, 20), (40, 40), (10, 40), (10, 20)]
records = [(156, 1.5, DEPTH, 2.0), (157, 18000.0, 0.0, 1.0), (11, 10, 20, 0)]
records += [(10, x, y, 0) for x, y in CORNERS[1:]]

failures = []
with tempfile.TemporaryDirectory() as folder:
    shutil.copy(MESSAGES, os.path.join(folder, "PELO.TX0"))
    with open(os.path.join(folder, "job.tmp"), "wb") as f:
        for r in records:
            f.write(struct.pack("<Bfff", *r))
    write = subprocess.run([TOOL, "nc-write", "job.tmp", "0", "job.nc"], cwd=folder,
                           capture_output=True, encoding="utf-8", errors="replace")
    if write.returncode != 0:
        failures.append(f"nc-write failed: {write.stderr}")
    else:
        # rs274 keeps its tool table under HOME: a home of its own per run.
        read = subprocess.run([RS274, "-g", "job.nc", "canon.txt"], cwd=folder,
                              stdin=subprocess.DEVNULL, capture_output=True, encoding="utf-8", errors="replace",
                              env=dict(os.environ, HOME=folder))
        if read.returncode != 0:
            failures.append(f"rs274 rejects the program: {read.stdout}{read.stderr}")
        # The program's comments are single-byte text (ü as byte 252).
        with open(os.path.join(folder, "canon.txt"), encoding="latin-1") as f:
            canon = f.read()
        feeds = [tuple(float(v) for v in m.split(",")[:3])
                 for m in re.findall(r"STRAIGHT_FEED\(([^)]*)\)", canon)]
        for x, y in CORNERS:
            if not any(abs(fx - x) < 1e-3 and abs(fy - y) < 1e-3 and abs(fz + DEPTH) < 1e-3
                       for fx, fy, fz in feeds):
                failures.append(f"no cut reaches ({x}, {y}) at depth {DEPTH}")
        traverses = re.findall(r"STRAIGHT_TRAVERSE\(([^)]*)\)", canon)
        if not traverses or float(traverses[-1].split(",")[2]) <= 0:
            failures.append("the program does not end above the work")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
