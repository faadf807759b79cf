#!/usr/bin/env python3
"""The format tool's readers, given a source that is missing or a folder,
fail with a word on stderr instead of succeeding on nothing."""
import os
import subprocess
import sys
import tempfile

tool = sys.argv[1]
failures = 0
with tempfile.TemporaryDirectory() as work:
    missing = os.path.join(work, "missing.dat")
    out = os.path.join(work, "out")
    commands = [
        ["excellon-read", "{src}", out],
        ["ncdrill-read", "{src}", out],
        ["cadd-read", "{src}", out],
        ["zei-read", "{src}", "65", out],
        ["profile-curve", "{src}", out],
        ["file-preview", "{src}", out + ".bmp"],
        ["hze-text", "{src}", "ABC", out],
    ]
    for source in (missing, work):
        for command in commands:
            args = [tool] + [a.replace("{src}", source) for a in command]
            done = subprocess.run(args, capture_output=True, text=True, cwd=work)
            if done.returncode == 0 or not done.stderr.strip():
                print(f"{command[0]} on {source}: rc {done.returncode}, stderr {done.stderr!r}")
                failures += 1
print(f"readers that accepted no file: {failures} of 14")
sys.exit(1 if failures else 0)
