"""Checks the picture readers against pictures written by Pillow.

BMP files of each depth Pillow writes, grey and colour JPEG files, GIF files
and TIFF files in several strips are read through pelo_format_tool and
compared with the pixels Pillow itself puts in them. Exit code 77 means
skipped.
"""
import os
import subprocess
import sys
import tempfile

try:
    from PIL import Image, TiffImagePlugin
except ImportError:
    sys.exit(77)

TOOL = sys.argv[1]
failures = []


def check(condition, text):
    if not condition:
        failures.append(text)


def grey8(r, g, b):
    s = 0.11 * b
    s += 0.59 * g
    s += 0.30 * r
    return int(s)


def run(args, out):
    subprocess.run([TOOL] + args + [out], check=False)
    with open(out) as f:
        lines = f.read().splitlines()
    head = lines[0].split()
    body = lines[1:]
    if body and body[0].startswith("header"):
        head += body.pop(0).split()
    return head, [[int(v) for v in line.split()] for line in body]


def picture(width, height):
    im = Image.new("RGB", (width, height))
    for y in range(height):
        for x in range(width):
            im.putpixel((x, y), ((x * 37) % 256, (y * 53) % 256, (x * y * 11) % 256))
    return im


def grey_of(path, mode, work):
    return run(["picture-grey", path, str(mode)], os.path.join(work, "grey.txt"))


def check_bmp_and_gif(work):
    rgb = picture(13, 7)
    cases = {
        "rgb24.bmp": (rgb, lambda p: (30 * p[0] + 59 * p[1] + 11 * p[2], 1)),
        "grey8.bmp": (rgb.convert("L"), None),
        "pal8.bmp": (rgb.convert("P", palette=Image.ADAPTIVE, colors=200), None),
        "bw1.bmp": (rgb.convert("1"), None),
        "pal.gif": (rgb.convert("P", palette=Image.ADAPTIVE, colors=64), None),
    }
    for name, (im, _) in cases.items():
        path = os.path.join(work, name)
        im.save(path)
        mode = 1 if name == "rgb24.bmp" else 0
        head, rows = grey_of(path, mode, work)
        check(head[1:3] == [str(im.width), str(im.height)], f"{name}: size {head}")
        back = im.convert("RGB")
        for y in range(min(len(rows), im.height)):
            for x in range(im.width):
                r, g, b = back.getpixel((x, y))
                if name == "rgb24.bmp":
                    want = 30 * r + 59 * g + 11 * b
                elif name == "bw1.bmp":
                    want = 255 if r else 0
                else:
                    want = grey8(r, g, b)
                if rows[y][x] != want:
                    check(False, f"{name}: ({x},{y}) {rows[y][x]} != {want}")
                    return
    path = os.path.join(work, "rgba32.bmp")
    rgb.convert("RGBA").save(path)
    head, rows = grey_of(path, 1, work)
    check(head[1:3] == ["0", "0"] and head[4] == "200", f"32-bit BMP: {head}")


def check_jpeg(work):
    rgb = picture(16, 16)
    for name, im in (("grey.jpg", rgb.convert("L")), ("colour.jpg", rgb)):
        path = os.path.join(work, name)
        im.save(path, quality=95)
        decoded = Image.open(path)
        check(decoded.mode == ("L" if name == "grey.jpg" else "RGB"), f"{name}: {decoded.mode}")
        # Mode 1 tells the two apart: grey pictures arrive as 8-bit greys,
        # colour ones as 24-bit pixels in grey times 100.
        head, rows = grey_of(path, 1, work)
        check(head[1:3] == ["16", "16"], f"{name}: size {head}")
        back = decoded.convert("RGB")
        for y in range(16):
            for x in range(16):
                r, g, b = back.getpixel((x, y))
                want = grey8(r, g, b) if name == "grey.jpg" else 30 * r + 59 * g + 11 * b
                tol = 1 if name == "grey.jpg" else 100
                if abs(rows[y][x] - want) > tol:
                    check(False, f"{name}: ({x},{y}) {rows[y][x]} != {want}")
                    return


def check_tiff(work):
    grey = picture(40, 30).convert("L")
    # Pillow writes several strips only through libtiff.
    TiffImagePlugin.WRITE_LIBTIFF = True
    path = os.path.join(work, "grey8.tif")
    grey.save(path, dpi=(254, 254), strip_size=40 * 7)
    TiffImagePlugin.WRITE_LIBTIFF = False
    check(len(Image.open(path).tag_v2.get(273, ())) > 1, "8-bit TIFF in one strip only")
    head, rows = run(["tiff-relief", path, "1"], os.path.join(work, "t.txt"))
    check(head[0:5] == ["status", "0", "header", "30", "40"], f"8-bit TIFF: {head}")
    check(abs(float(head[7]) - 0.1) < 1e-6, f"8-bit TIFF step {head}")
    check(len(rows) == 30, f"8-bit TIFF rows {len(rows)}")
    for y in range(min(30, len(rows))):
        for x in range(40):
            if rows[y][x] != grey.getpixel((x, y)):
                check(False, f"8-bit TIFF ({x},{y})")
                return

    wide = Image.new("I;16", (4, 1))
    for x, v in enumerate((0, 1, 65534, 65535)):
        wide.putpixel((x, 0), v)
    path = os.path.join(work, "grey16.tif")
    wide.save(path)
    head, rows = run(["tiff-relief", path, "1"], os.path.join(work, "t.txt"))
    check(head[0:2] == ["status", "0"] and rows == [[-16384, -16383, 16383, 16383]],
          f"16-bit TIFF: {head} {rows}")

    path = os.path.join(work, "lzw.tif")
    try:
        grey.save(path, compression="tiff_lzw")
    except (OSError, ValueError):
        return
    head, rows = run(["tiff-relief", path, "1"], os.path.join(work, "t.txt"))
    check(head == ["status", "-2"] and not rows, f"LZW TIFF: {head}")


with tempfile.TemporaryDirectory() as work:
    os.chdir(work)
    check_bmp_and_gif(work)
    check_jpeg(work)
    check_tiff(work)

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
