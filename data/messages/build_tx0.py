#!/usr/bin/env python3
"""Writes the message text file from readable sources.

Each source line is a message number, one blank and the text in UTF-8;
lines starting with # and empty lines are skipped. The output holds line n
at byte n * 42: the text in code page 437, padded with blanks to 40
characters, then CR LF. A number given twice, a text longer than 40
characters or a character outside the code page fails the build.
"""
import sys

LINE_TEXT = 40


def fail(message):
    print("build_tx0: " + message, file=sys.stderr)
    sys.exit(1)


def read_sources(paths):
    texts = {}
    where = {}
    for path in paths:
        with open(path, encoding="utf-8") as source:
            for number, raw in enumerate(source, start=1):
                line = raw.rstrip("\r\n")
                if not line.strip() or line.lstrip().startswith("#"):
                    continue
                head, sep, text = line.partition(" ")
                place = "%s:%d" % (path, number)
                if not head.isdigit():
                    fail("%s: line does not start with a message number" % place)
                n = int(head)
                if n > 65535:
                    fail("%s: message number %d is too large" % (place, n))
                if n in texts:
                    fail("%s: message %d is already given in %s" % (place, n, where[n]))
                try:
                    encoded = text.encode("cp437")
                except UnicodeEncodeError as error:
                    fail("%s: %s" % (place, error))
                if len(encoded) > LINE_TEXT:
                    fail("%s: message %d has %d characters, at most %d fit"
                         % (place, n, len(encoded), LINE_TEXT))
                texts[n] = encoded
                where[n] = place
    return texts


def main():
    if len(sys.argv) < 2:
        fail("usage: build_tx0.py OUTPUT [SOURCE...]")
    texts = read_sources(sys.argv[2:])
    last = max(texts) if texts else 0
    out = bytearray()
    for n in range(last + 1):
        out += texts.get(n, b"").ljust(LINE_TEXT, b" ") + b"\r\n"
    with open(sys.argv[1], "wb") as target:
        target.write(out)


if __name__ == "__main__":
    main()
