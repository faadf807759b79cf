"""Has Debian's hp2xx read the HP-GL of three plotter dialects: plain HP-GL
(device -1) and Gravograph 2D (12), written by the format tool's hpgl-write
in a fresh program folder, and Zuend 2D (15, which asks for its option form
and so is taken from its golden file); and the file of the plain HP-GL
export for pen plotters (hpgl-plain), with pens and a dot. hp2xx must exit 0, ignore no command
of plain HP-GL, and report as its coordinate range the range of the points
the pen draws through, in device units.

Devices 12 and 15 add commands of their own ("!" commands; DS, PB, AS, SD,
ZP, ZT) whose names partly collide with HP-GL/2 commands of other meaning
(hp2xx stops at "!DR 0" and "SD0"): the check takes out exactly those, has
hp2xx read the rest, and finds that hp2xx ignores nothing else.
Exit code 77 means skipped (hp2xx is not installed).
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
GOLDEN = sys.argv[3]
HP2XX = shutil.which("hp2xx")
if not HP2XX:
    sys.exit(77)

# The small path of the golden files: two tools, cuts, an arc mark, a 3D cut.
records = [(156, 2.0, -1.0, 2.0), (157, 12000.0, 0.0, 1.0), (11, 10, 10, 0),
           (10, 20, 10, 0), (10, 25, 15, 0), (12, 30, 15, -2),
           (157, 18000.0, 0.0, 2.0), (11, 0, 20, 0), (10, 5, 25, 0), (10, 40, 2, 0)]

# The paths of the plain export: the small path with a pen record, a dot (a
# travel and one cut to the same point) and a short last stroke; points far
# beyond the limit of 1000000 device units; a file of one record, which
# draws nothing.
PLAIN = {
    "plain": records + [(128, 3, 0, 0), (11, 50, 50, 0), (10, 50, 50, 0), (11, -5, 60, 0),
                        (10, -5, 61, 0)],
    "plain-far": [(11, 30000, -30000, 0), (10, 1, 1, 0), (10, -40000, 2, 0)],
    "plain-one": [(11, 1, 1, 0)],
}

OWN = {
    -1: lambda c: False,
    "plain": lambda c: False,
    "plain-far": lambda c: False,
    "plain-one": lambda c: False,
    12: lambda c: c.startswith("!"),
    15: lambda c: c[:2] in ("DS", "PB", "AS", "SD", "ZP", "ZT"),
}


def commands(text):
    return [c.strip() for c in re.split(r"[;\r\n]+", text) if c.strip()]


def drawn_range(cmds):
    """The box of the points the pen draws through (absolute PU, PD, PA)."""
    down = False
    at = None
    points = []
    for c in cmds:
        op, args = c[:2], c[2:]
        numbers = [int(v) for v in re.findall(r"-?\d+", args)]
        if op in ("PU", "PD", "PA"):
            if op == "PU":
                down = False
            if op == "PD":
                down = True
            for x, y in zip(numbers[0::2], numbers[1::2]):
                if down:
                    if at is not None:
                        points.append(at)
                    points.append((x, y))
                at = (x, y)
    if not points:
        return None
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return (min(xs), min(ys), max(xs), max(ys))


def hp2xx(folder, cmds):
    name = os.path.join(folder, "read.plt")
    with open(name, "w") as f:
        f.write(";".join(cmds) + ";\n")
    run = subprocess.run([HP2XX, "-m", "eps", "-f", os.path.join(folder, "read.eps"), name],
                         capture_output=True, encoding="utf-8", errors="replace")
    return run.returncode, run.stdout + run.stderr


failures = []
with tempfile.TemporaryDirectory() as folder:
    shutil.copy(MESSAGES, os.path.join(folder, "PELO.TX0"))
    with open(os.path.join(folder, "job.TMP"), "wb") as f:
        for r in records:
            f.write(struct.pack("<Bfff", *r))
    outputs = {}
    for device in (-1, 12):
        write = subprocess.run([TOOL, "hpgl-write", "job.TMP", str(device), f"d{device}.plt"],
                               cwd=folder, capture_output=True, encoding="utf-8", errors="replace")
        if write.returncode != 0:
            failures.append(f"hpgl-write {device} failed: {write.stderr}")
            continue
        with open(os.path.join(folder, f"d{device}.plt"), encoding="latin-1") as f:
            outputs[device] = f.read()
    for case, path in PLAIN.items():
        with open(os.path.join(folder, case + ".TMP"), "wb") as f:
            for r in path:
                f.write(struct.pack("<Bfff", *r))
        plain = subprocess.run([TOOL, "hpgl-plain", case + ".TMP", case + ".plt"], cwd=folder,
                               capture_output=True, encoding="utf-8", errors="replace")
        if plain.returncode != 0:
            failures.append(f"hpgl-plain {case} failed: {plain.stderr}")
            continue
        with open(os.path.join(folder, case + ".plt"), encoding="latin-1") as f:
            outputs[case] = f.read()
    form = subprocess.run([TOOL, "hpgl-write", "job.TMP", "15", "d15.plt"], cwd=folder,
                          capture_output=True, encoding="utf-8", errors="replace")
    if form.returncode == 0 or "option form" not in form.stderr:
        failures.append("hpgl-write 15 does not refuse the device of an option form")
    with open(os.path.join(GOLDEN, "device_15.plt"), encoding="latin-1") as f:
        outputs[15] = f.read()

    for device, text in outputs.items():
        cmds = commands(text)
        own = [c for c in cmds if OWN[device](c)]
        rest = [c for c in cmds if not OWN[device](c)]
        if isinstance(device, int) and device != -1 and not own:
            failures.append(f"device {device}: none of its own commands written")
        code, report = hp2xx(folder, rest)
        if code != 0:
            failures.append(f"device {device}: hp2xx exits {code}: {report[-400:]}")
            continue
        ignored = re.search(r"HPGL command\(s\) ignored:\s*(\d+)", report)
        if not ignored or int(ignored.group(1)) != 0:
            failures.append(f"device {device}: hp2xx ignores commands: {report[-600:]}")
        # hp2xx writes large numbers as "1e+06".
        number = r"(-?[\d.]+(?:e[+-]\d+)?)"
        found = re.search(r"Coordinate range: \(%s, %s\) \.\.\. \(%s, %s\)" % ((number,) * 4),
                          report)
        expected = drawn_range(rest)
        if expected is None:
            continue  # nothing drawn: no range to compare
        if not found or tuple(float(v) for v in found.groups()) != expected:
            failures.append(f"device {device}: range {found and found.groups()} "
                            f"instead of {expected}")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
