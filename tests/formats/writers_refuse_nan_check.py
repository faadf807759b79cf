#!/usr/bin/env python3
"""Every path writer of the format tool, fed a path with a NaN, an infinite
or a 1e30 coordinate (and one with a 1e30 tool depth), fails and leaves the
file it would have written byte for byte as it was."""
import os
import struct
import subprocess
import sys
import tempfile

tool = sys.argv[1]
writers = [
    ["nc-write", "{src}", "0", "{out}"],
    ["din-write", "{src}", "0", "{out}"],
    ["hpgl-write", "{src}", "0", "{out}"],
    ["hpgl-plain", "{src}", "{out}"],
    ["adi-write", "{src}", "{out}"],
    ["ascii-write", "{src}", "{out}"],
    ["h2r-write", "{src}", "{out}"],
    ["qz3-write", "{src}", "{out}", "3D"],
    ["dot3-write", "{src}", "{out}", "1"],
    ["dig-write", "{src}", "{out}"],
    ["ldp-write", "{src}", "{out}"],
    ["sor-write", "{src}", "{out}", "2D"],
    ["eps-write", "{src}", "{out}", "1", "0"],
    ["lg1-export", "{src}", "{out}", "0", "0"],
    ["laser-write", "{src}", "1", "{out}"],
    ["nci-write", "{src}", "{out}", "0", "0", "0"],
]


def record(kind, x, y, z):
    return struct.pack("<Bfff", kind, x, y, z)


paths = {
    "nan": record(11, 0, 0, 0) + record(10, float("nan"), 5, 0),
    "inf": record(11, 0, 0, 0) + record(12, 5, float("inf"), 1),
    "1e30": record(11, 0, 0, 0) + record(10, 1e30, 5, 0),
    "depth": record(156, 1.2, 1e30, 2) + record(11, 0, 0, 0) + record(10, 5, 5, 0),
}
failures = 0
with tempfile.TemporaryDirectory() as work:
    for name, data in paths.items():
        src = os.path.join(work, f"{name}.TMP")
        open(src, "wb").write(data)
        for writer in writers:
            out = os.path.join(work, "previous.out")
            open(out, "wb").write(b"the previous file\r\n")
            args = [tool] + [a.replace("{src}", src).replace("{out}", out) for a in writer]
            done = subprocess.run(args, capture_output=True, cwd=work)
            kept = open(out, "rb").read() == b"the previous file\r\n"
            if done.returncode == 0 or not kept:
                print(f"{writer[0]} on {name}: rc {done.returncode}, previous file kept: {kept}")
                failures += 1
print(f"writers that took a path that is no number: {failures}")
sys.exit(1 if failures else 0)
