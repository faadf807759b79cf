"""Has Debian's hp2xx read the HP-GL fixtures that the format tool's hpgl-read
imports, and compares hp2xx's coordinate range with the extents of the
records the import appended (target and layer files), at 40 device units to
the millimetre. Arcs and circles are chords, so the extents may fall short
of hp2xx's by less than one device unit. AT is left to the unit tests: for a
three-point arc hp2xx reports a range far beyond the arc's points.
Exit code 77 means skipped (hp2xx is not installed).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

from path_records import records

TOOL = sys.argv[1]
MESSAGES = sys.argv[2]
HP2XX = shutil.which("hp2xx")
if not HP2XX:
    sys.exit(77)

FIXTURES = [
    "IN;SP1;PU100,100;PD200,100,200,200;PU;",
    "IN;PU400,400;PD;PR;PD40,0,0,40,-80,0;PU;",
    "IN;PU400,400;PD;EA800,600;PU;",
    "IN;PU400,400;CI40;PU;",
    "IN;PU440,400;PD;AA400,400,90;PU;",
    "IN;SP2;PU-120,50;PD300,-75;SP3;PD310,-80;PU;",
]

failures = []
for number, text in enumerate(FIXTURES):
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(MESSAGES, os.path.join(folder, "PELO.TX0"))
        plt = os.path.join(folder, "in.plt")
        with open(plt, "w") as f:
            f.write(text + "\n")
        run = subprocess.run([HP2XX, "-m", "eps", "-f", os.path.join(folder, "out.eps"), plt],
                             capture_output=True, encoding="utf-8", errors="replace")
        found = re.search(r"Coordinate range: \((-?\d+), (-?\d+)\) \.\.\. \((-?\d+), (-?\d+)\)",
                          run.stdout + run.stderr)
        if run.returncode != 0 or not found:
            failures.append(f"{text}: hp2xx failed: {(run.stdout + run.stderr)[-300:]}")
            continue
        expected = [int(v) for v in found.groups()]
        read = subprocess.run([TOOL, "hpgl-read", "in.plt", "Target.TMP"], cwd=folder,
                              capture_output=True, encoding="utf-8", errors="replace")
        if read.returncode != 0:
            failures.append(f"{text}: hpgl-read failed: {read.stderr}")
            continue
        xs, ys = [], []
        for name in os.listdir(folder):
            if not (name == "Target.TMP" or re.fullmatch(r"Layer\d+\.TMP", name)):
                continue
            for _, x, y, _ in records(os.path.join(folder, name)):
                xs.append(x * 40)
                ys.append(y * 40)
        if not xs:
            failures.append(f"{text}: nothing imported")
            continue
        got = [min(xs), min(ys), max(xs), max(ys)]
        if any(abs(g - e) >= 1.0 for g, e in zip(got, expected)):
            failures.append(f"{text}: extents {got} instead of hp2xx's {expected}")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
