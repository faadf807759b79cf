"""The format tool's Baublys and LDP files read by outside tools: xxd
dumps the ".3" stream of a move to (1, 2) and a draw to (3, 4) in both
dialects, and Python's struct reads the DIG records and the LDP header
and tool entry of the same path with a tool block.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

TOOL = sys.argv[1]
if not shutil.which("xxd"):
    print("xxd is missing")
    sys.exit(77)


def hexdump(path):
    return subprocess.run(["xxd", "-p", "-c", "256", path], check=True,
                          capture_output=True, encoding="utf-8", errors="replace").stdout.replace("\n", "")


def text(s):
    return s.encode("latin-1").hex()


STATEMENT = "1cc7"
END = "1ca3301cff1a0d0a"
with tempfile.TemporaryDirectory() as work:
    source = os.path.join(work, "in.TMP")
    with open(source, "wb") as f:
        for r in [(11, 1.0, 2.0, 0.0), (10, 3.0, 4.0, 0.0)]:
            f.write(struct.pack("<Bfff", *r))
    expected = {
        "DC": "c23320" + text("JOB") + STATEMENT + text("EAO 1 2") + STATEMENT
              + text("DA 1 2 0") + STATEMENT + text("DA 3 4 0") + END,
        "SMAT": "c23320" + text("JOB") + STATEMENT + text("EAO 1 2") + STATEMENT
                + text("EA 3 4") + END,
    }
    for dialect, want in expected.items():
        out = os.path.join(work, "JOB.3")
        subprocess.run([TOOL, "dot3-write", source, out, dialect], check=True)
        got = hexdump(out)
        if got != want:
            raise SystemExit(f"{dialect}: {got} for {want}")

    dig = os.path.join(work, "JOB.DIG")
    with open(source, "wb") as f:
        for r in [(11, 0.0, 0.0, 0.0), (10, 1.234, -5.678, 0.0)]:
            f.write(struct.pack("<Bfff", *r))
    subprocess.run([TOOL, "dig-write", source, dig], check=True)
    data = open(dig, "rb").read()
    points = [struct.unpack_from("<cii20xB", data, 30 * i) for i in range(len(data) // 30)]
    if len(data) != 90 or points[1] != (b"G", 123, -568, 0) or points[2][0] != b"#":
        raise SystemExit(f"DIG: {points}")

    # A tool block (150, 151, 155, 156, 157) around the two records.
    with open(source, "wb") as f:
        for r in [(150, 2.0, 0.1, 30.0), (151, 0.5, 0.0, 0.0), (155, 0.0, 0.0, 1.5),
                  (156, 2.0, 0.3, 4.0), (157, 12000.0, 0.0, 3.0), (11, 0.0, 0.0, 0.0),
                  (10, 3.0, 4.0, 0.0), (9, 0.0, 0.0, 0.0)]:
            f.write(struct.pack("<Bfff", *r))
    ldp = os.path.join(work, "WERKSTUECK.LDP")
    subprocess.run([TOOL, "ldp-write", source, ldp], check=True)
    data = open(ldp, "rb").read()
    title = data[1:1 + data[0]]
    one, one2, tools, tools2 = struct.unpack_from("<hhhh", data, 32)
    name = data[41:41 + data[40]]
    (n,) = struct.unpack_from("<i", data, 54)
    entry = 90 + 13 * n
    first, count = struct.unpack_from("<ii", data, entry + 48)
    (length,) = struct.unpack_from("<f", data, entry + 94)
    (feed,) = struct.unpack_from("<h", data, entry + 124)
    checks = [title == b"LDRIVER-Projekt-Datei", (one, one2, tools, tools2) == (1, 1, 1, 1),
              name == b"WERKSTUECK.LD", n == 2, data[71 + 13 * n:76 + 13 * n] == b"\x04PELO",
              (first, count) == (0, 2), abs(length - 5.0) < 1e-6, feed == 1500,
              data[entry + 128:] == struct.pack("<hh", 0, 1)]
    if not all(checks):
        raise SystemExit(f"LDP: {checks}")
print("ok")
