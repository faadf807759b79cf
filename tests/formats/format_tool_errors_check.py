"""The format tool fails where the program would show an error, and leaves
the target to the writer: it deletes nothing before the writer runs.

usage: format_tool_errors_check.py TOOL
"""
import os
import struct
import subprocess
import sys
import tempfile

TOOL = os.path.abspath(sys.argv[1])
failures = []


def path_file(name):
    records = [(11, 10, 90, 0), (10, 30, 90, 0), (10, 30, 70, 0)]
    with open(name, "wb") as f:
        for r in records:
            f.write(struct.pack("<Bfff", *r))


def run(work, *args):
    return subprocess.run([TOOL, *args], cwd=work, capture_output=True).returncode


with tempfile.TemporaryDirectory() as work:
    path_file(os.path.join(work, "job.TMP"))
    path_file(os.path.join(work, "job.path"))
    # A written file for every writer first, so that the tool is known to work.
    writers = [("hpgl-write", "job.TMP", "-1", "out.plt"), ("hpgl-plain", "job.TMP", "out.hpgl"),
               ("adi-write", "job.TMP", "out.adi")]
    for w in writers:
        if run(work, *w) != 0:
            failures.append(f"{w[0]} of a good path file failed")
    # An extension the file slots do not know, and a path file that is not
    # there: each an error.
    for bad in ("job.path", "missing.TMP"):
        for w in writers:
            target = os.path.join(work, w[-1])
            with open(target, "wb") as f:
                f.write(b"PREVIOUS")
            args = (w[0], bad) + w[2:]
            if run(work, *args) == 0:
                failures.append(f"{w[0]} {bad}: exit 0")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
