"""The format tool's laser-write in a fresh folder (default settings): the
job of a square is the start block, the square in units of 0.005 mm on the
bed (origin at the work area's top left, y down) and the end block, every
line ended by CR LF; a point off the bed writes no file and fails. The
folder holds the message texts, as the program folder does.

usage: laser_tool_check.py TOOL MESSAGES
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

TOOL = sys.argv[1]
MESSAGES = sys.argv[2]
SET1 = ["VL200000", "VS200000", "AX9", "AY4", "AV1", "AC1", "CA1500", "CM", "LC0", "LF3000",
        "LP5000", "TA100", "TB5000", "TC50", "ED3", "ED4"]
END = ["PU", "VS200000", "PA0,0", "EO3", "EO4", "EC"]


def write_path(name, records):
    with open(name, "wb") as f:
        for r in records:
            f.write(struct.pack("<Bfff", *r))


with tempfile.TemporaryDirectory() as work:
    shutil.copy(MESSAGES, os.path.join(work, "PELO.TX0"))
    source = os.path.join(work, "square.TMP")
    target = os.path.join(work, "square.plt")
    write_path(source, [(11, 10, 90, 0), (10, 30, 90, 0), (10, 30, 70, 0), (10, 10, 70, 0),
                        (10, 10, 90, 0)])
    subprocess.run([TOOL, "laser-write", source, "1", target], check=True, cwd=work)
    data = open(target, "rb").read().decode("ascii")
    if not data.endswith("\r\n"):
        raise SystemExit("the job does not end with CR LF")
    lines = data[:-2].split("\r\n")
    body = ["PA2000,2000", "PD", "PA6000,2000", "PA6000,6000", "PA2000,6000", "PA2000,2000"]
    expected = ["IN", "AP"] + SET1 + ["PU"] + body + END
    if lines != expected:
        raise SystemExit(f"job: {lines}")

    off = os.path.join(work, "off.TMP")
    write_path(off, [(11, -1, 50, 0)])
    result = subprocess.run([TOOL, "laser-write", off, "2", os.path.join(work, "off.plt")],
                            cwd=work, capture_output=True)
    if result.returncode == 0 or os.path.exists(os.path.join(work, "off.plt")):
        raise SystemExit("a point off the bed was written")
print("ok")
