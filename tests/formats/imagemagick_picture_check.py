"""Has Debian's ImageMagick read the pictures of the bitmap export: the
format tool's paths-picture draws a filled square, an outlined triangle and
an open line into an 800 x 600 picture and saves it as BMP, GIF and JPG,
with the drawn pixels beside it as a PPM. identify must report each file's
format and the chosen size; compare must find the BMP and the GIF equal to
the drawn pixels and the JPG within a small mean error. The work area's
lower left corner must lie at the picture's lower left.
Exit code 77 means skipped (ImageMagick is not installed).
"""
import os
import shutil
import subprocess
import sys
import tempfile

TOOL = sys.argv[1]
IDENTIFY = shutil.which("identify")
COMPARE = shutil.which("compare")
CONVERT = shutil.which("convert")
if not IDENTIFY or not COMPARE or not CONVERT:
    sys.exit(77)

PATHS = [(11, 0, 0, 0), (10, 10, 0, 0), (10, 10, 10, 0), (10, 0, 10, 0), (10, 0, 0, 0),
         (128, 3, 0, 0), (11, 40, 10, 0), (10, 70, 10, 0), (10, 55, 40, 0), (10, 40, 10, 0),
         (11, 20, 45, 0), (10, 90, 45, 0)]
failures = []


def run(args, cwd):
    return subprocess.run(args, cwd=cwd, capture_output=True, encoding="utf-8", errors="replace")


with tempfile.TemporaryDirectory() as work:
    with open(os.path.join(work, "paths.txt"), "w") as f:
        for r in PATHS:
            f.write("%d %g %g %g\n" % r)
    for mode in ("J", "N"):
        for ext, magick in (("BMP", "BMP"), ("GIF", "GIF"), ("JPG", "JPEG")):
            out = os.path.join(work, "out_%s.%s" % (mode, ext))
            raw = os.path.join(work, "raw_%s_%s.ppm" % (mode, ext))
            done = run([TOOL, "paths-picture", "paths.txt", out, "800", "600", mode, "100", "50",
                        "90", raw], work)
            if done.returncode != 0 or not os.path.exists(out):
                failures.append("%s %s: not written: %s" % (mode, ext, done.stderr))
                continue
            seen = run([IDENTIFY, "-format", "%m %w %h", out], work).stdout.strip()
            if seen not in ("%s 800 600" % magick, "%s3 800 600" % magick):
                failures.append("%s %s: identify says %r" % (mode, ext, seen))
            metric = "AE" if ext != "JPG" else "MAE"
            cmp = run([COMPARE, "-metric", metric, out, raw, "null:"], work)
            value = cmp.stderr.strip().split()[0] if cmp.stderr.strip() else "?"
            if ext != "JPG":
                if value != "0":
                    failures.append("%s %s: %s pixels differ from the drawing" % (mode, ext, value))
            else:
                # MAE prints "absolute (normalised)"; the normalised mean error.
                norm = cmp.stderr.strip().split()[-1].strip("()")
                try:
                    if float(norm) > 0.02:
                        failures.append("%s JPG: mean error %s" % (mode, norm))
                except ValueError:
                    failures.append("%s JPG: compare said %r" % (mode, cmp.stderr))
            if mode == "J" and ext == "BMP":
                # The filled 10 mm square at the lower left: a dark pixel
                # just inside the picture's lower left corner, light beside
                # (the GIF and the JPG equal the BMP by the comparisons).
                corner = run([CONVERT, out, "-format", "%[fx:p{20,580}.intensity]", "info:"],
                             work).stdout.strip()
                beside = run([CONVERT, out, "-format", "%[fx:p{150,580}.intensity]", "info:"],
                             work).stdout.strip()
                if not (float(corner or 1) < 0.2 and float(beside or 0) > 0.8):
                    failures.append("%s: corner %s beside %s" % (ext, corner, beside))

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
