#!/usr/bin/env python3
"""Writes the menu text file from its readable source.

The output is a sequence of 42-byte lines: the caption in code page 437
padded to 35 characters, the key letter, the command number right-aligned in
four characters, then CR LF. Block n is the 26 lines from line n * 26. Every
line carries a number (0 where there is no command), so that a reader that
stops at the first line without a number reads the whole file. A caption or
number that does not fit, a block given twice or too many lines fail the
build.
"""
import sys

CAPTION = 35
BLOCK_LINES = 26


def fail(message):
    print("build_txt: " + message, file=sys.stderr)
    sys.exit(1)


def menu_line(caption, key, number, place):
    try:
        text = caption.encode("cp437")
        letter = key.encode("cp437")
    except UnicodeEncodeError as error:
        fail("%s: %s" % (place, error))
    if len(text) > CAPTION:
        fail("%s: caption has %d characters, at most %d fit" % (place, len(text), CAPTION))
    if len(letter) > 1:
        fail("%s: key letter must be one character" % place)
    if not -999 <= number <= 9999:
        fail("%s: command number %d does not fit four columns" % (place, number))
    return text.ljust(CAPTION) + letter.ljust(1) + b"%4d" % number + b"\r\n"


def read_blocks(path):
    blocks = {}
    current = None
    with open(path, encoding="utf-8") as source:
        for count, raw in enumerate(source, start=1):
            line = raw.rstrip("\r\n")
            place = "%s:%d" % (path, count)
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if line.startswith("="):
                head = line[1:].split(None, 1)
                if not head or not head[0].isdigit():
                    fail("%s: block line without a block number" % place)
                current = int(head[0])
                if current in blocks:
                    fail("%s: block %d is given twice" % (place, current))
                blocks[current] = []
                continue
            if current is None:
                fail("%s: menu line before the first block" % place)
            if line.strip() == "-":
                caption, key, number = "", "", 0
            else:
                parts = [part.strip() for part in line.split("|")]
                if len(parts) != 3:
                    fail("%s: expected caption | key | number" % place)
                caption, key, number_text = parts
                if caption == "-":
                    caption = ""
                try:
                    number = int(number_text)
                except ValueError:
                    fail("%s: %r is not a command number" % (place, number_text))
            if len(blocks[current]) == BLOCK_LINES:
                fail("%s: block %d has more than %d lines" % (place, current, BLOCK_LINES))
            blocks[current].append(menu_line(caption, key, number, place))
    return blocks


def main():
    if len(sys.argv) != 3:
        fail("usage: build_txt.py OUTPUT SOURCE")
    blocks = read_blocks(sys.argv[2])
    empty = menu_line("", "", 0, "")
    out = bytearray()
    for n in range(max(blocks) + 1 if blocks else 0):
        lines = blocks.get(n, [])
        out += b"".join(lines) + empty * (BLOCK_LINES - len(lines))
    with open(sys.argv[1], "wb") as target:
        target.write(out)


if __name__ == "__main__":
    main()
