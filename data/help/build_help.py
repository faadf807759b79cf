#!/usr/bin/env python3
"""Writes the help text file from readable sources.

A source holds topics: a header line "#" followed by the topic number in
four digits, a blank and the caption, then the topic's lines. Lines before
the first header that start with "//" are comments of the source and are
dropped. The output joins the topics of all sources in the order of their
numbers, in code page 437 with CR LF line ends. A topic number given twice,
a line longer than 100 characters or a character outside the code page
fails the build.
"""
import sys

LINE_TEXT = 100


def fail(message):
    print("build_help: " + message, file=sys.stderr)
    sys.exit(1)


def read_topics(paths):
    topics, where = {}, {}
    for path in paths:
        current = None
        with open(path, encoding="utf-8") as source:
            for number, raw in enumerate(source, start=1):
                line = raw.rstrip("\r\n")
                place = "%s:%d" % (path, number)
                if current is None and (line.startswith("//") or not line.strip()):
                    continue
                if line.startswith("#"):
                    head = line[1:5]
                    if not head.isdigit():
                        fail("%s: a topic header needs a four-digit number" % place)
                    n = int(head)
                    if n in topics:
                        fail("%s: topic %d is already given in %s" % (place, n, where[n]))
                    topics[n], where[n], current = [], place, n
                elif current is None:
                    fail("%s: text before the first topic header" % place)
                else:
                    try:
                        encoded = line.encode("cp437")
                    except UnicodeEncodeError as error:
                        fail("%s: %s" % (place, error))
                    if len(encoded) > LINE_TEXT:
                        fail("%s: line has %d characters, at most %d fit"
                             % (place, len(encoded), LINE_TEXT))
                    topics[current].append(encoded)
                    continue
                topics[current].insert(0, line.encode("cp437"))
    return topics


def main():
    if len(sys.argv) < 2:
        fail("usage: build_help.py OUTPUT [SOURCE...]")
    topics = read_topics(sys.argv[2:])
    out = bytearray()
    for n in sorted(topics):
        for line in topics[n]:
            out += line + b"\r\n"
    with open(sys.argv[1], "wb") as target:
        target.write(out)


if __name__ == "__main__":
    main()
