"""The format tool's h2r-write read back with Python's struct: every
13-byte path record but the blank ones (type 0) comes out as a packed
9-byte record of its type, x and y, in order, z dropped; path-listing
writes one line per record.
"""
import os
import struct
import subprocess
import sys
import tempfile

TOOL = sys.argv[1]
records = [(11, 1.5, 2.25, 7.0), (10, -3.0, 4.0, -901.0), (0, 9.0, 9.0, 0.0),
           (12, 5.0, 6.0, -1.5), (128, 3.0, 0.0, 0.0), (10, 1e4, -2e3, 0.0)]
with tempfile.TemporaryDirectory() as work:
    source = os.path.join(work, "in.LG1")
    with open(source, "wb") as f:
        for r in records:
            f.write(struct.pack("<Bfff", *r))
    target = os.path.join(work, "out.H2R")
    subprocess.run([TOOL, "h2r-write", source, target], check=True)
    data = open(target, "rb").read()
    kept = [r for r in records if r[0] != 0]
    if len(data) != 9 * len(kept):
        raise SystemExit(f"{len(data)} bytes for {len(kept)} records")
    for i, r in enumerate(kept):
        t, x, y = struct.unpack_from("<Bff", data, 9 * i)
        if (t, x, y) != (r[0], struct.unpack("<f", struct.pack("<f", r[1]))[0],
                         struct.unpack("<f", struct.pack("<f", r[2]))[0]):
            raise SystemExit(f"record {i}: {(t, x, y)} for {r}")
    listing = os.path.join(work, "list.txt")
    subprocess.run([TOOL, "path-listing", source, listing], check=True)
    lines = open(listing).read().splitlines()
    if len(lines) != len(records) or lines[1] != "PE  -3.000   4.000  ReP":
        raise SystemExit(f"listing: {lines}")
print("ok")
