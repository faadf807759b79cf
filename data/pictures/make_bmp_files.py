#!/usr/bin/env python3
"""Writes every picture of the sources as a file of its own, named as the
picture, into a folder: the picture files that the program reads from its
program folder rather than from a library. Only ".BMP" names are taken; they
are written as uncompressed 8-bit BMP files, as in the libraries.

usage: make_bmp_files.py FOLDER SOURCE...
"""
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, ".."))
sys.path.insert(0, here)
from make_picture_libraries import bmp8  # noqa: E402
from text_pictures import read_pictures  # noqa: E402


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: make_bmp_files.py FOLDER SOURCE...")
    for source in sys.argv[2:]:
        for name, width, height, pixels in read_pictures(source):
            if not name.upper().endswith(".BMP"):
                sys.exit("%s: picture %s is not a .BMP file" % (source, name))
            with open(os.path.join(sys.argv[1], name), "wb") as f:
                f.write(bmp8(width, height, pixels))


if __name__ == "__main__":
    main()
