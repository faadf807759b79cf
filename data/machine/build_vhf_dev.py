#!/usr/bin/env python3
"""Writes VHF.DEV, the initialisation commands of the vhf controller.

The source is the file itself as a reader wants it: commands ended by ';',
comments in braces. The output has CR LF line ends. A character outside
printable ASCII, or a comment that a line end closes before its '}', fails
the build, as the driver would send what follows such a line as commands.
"""
import sys


def fail(message):
    print("build_vhf_dev: " + message, file=sys.stderr)
    sys.exit(1)


def main():
    if len(sys.argv) != 3:
        fail("usage: build_vhf_dev.py SOURCE OUTPUT")
    out = bytearray()
    with open(sys.argv[1], encoding="ascii", errors="strict") as source:
        try:
            lines = source.read().splitlines()
        except UnicodeDecodeError as error:
            fail("%s: %s" % (sys.argv[1], error))
    for number, line in enumerate(lines, start=1):
        place = "%s:%d" % (sys.argv[1], number)
        if any(not (32 <= ord(c) < 127) for c in line):
            fail("%s: a character outside printable ASCII" % place)
        depth = 0
        for c in line:
            if c == "{":
                depth = 1
            elif c == "}":
                depth = 0
        if depth:
            fail("%s: the comment is not closed on its line" % place)
        out += line.encode("ascii") + b"\r\n"
    with open(sys.argv[2], "wb") as target:
        target.write(out)


main()
