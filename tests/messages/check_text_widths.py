#!/usr/bin/env python3
"""Fails on a caption, hint or choice text that its reader would cut.

Menu lines: the menu bar reads 15 characters of a caption, the side menu,
the popups and the icon panel (whose slot hints are the captions) 18.
Messages: a literal length that the code passes with a literal message
number (GetMessageText(n, -8), also through a file's own one-line wrappers
that hand on a number and a length), the entries of a form's choice line,
shown 8 characters wide, and the texts of a button message box (its title
29 characters, each button's caption 16, each line of its text 80). The
texts are counted in the code page the files are written in.

  check_text_widths.py ROOT [DATA_DIR]
"""
import os
import re
import sys


FOLDERS = ["host", "platform", "dialogs", "vector", "relief", "toolpath", "reliefmill", "nc",
           "machine", "formats", "shell", "app"]
MENU_BAR_BLOCKS = {0, 44}
MENU_BAR_WIDTH, MENU_WIDTH = 15, 18
CHOICE_WIDTH = 8
# Routines that take a message number and then a length.
ROUTINES = {"GetMessageText", "ReliefMessageText"}
WRAPPER = re.compile(
    r"\b(\w+)\s*\(\s*int\s+(\w+)\s*,\s*int\s+(\w+)[^{;]*\{([^{}]*)\}", re.S)
CALL = re.compile(r"\b(\w+)\s*\(\s*(\d+)\s*,\s*(-?\d+)\s*\)")
CHOICE_LINE = re.compile(r"\bChoiceLine\s*\(([^;]*)\)\s*;", re.S)
NUMBER = re.compile(r"(?<![\w.])(\d+)(?![\w.])")
# ShowButtonMessageBox(title, text, caption1, icon1, caption2, icon2,
# caption3, icon3, ...): how much of each argument the box shows.
BUTTON_BOX = re.compile(r"(?<!void )\bShowButtonMessageBox\s*\(")
BUTTON_BOX_WIDTHS = {0: 29, 1: 80, 2: 16, 4: 16, 6: 16}
# A message read in an argument: by number, through any reader of the file.
READ = re.compile(r"\b(\w+)\s*\(\s*(\d+)\s*[,)]")
LINES = re.compile(r"\bLines\s*\(\s*\{([^}]*)\}")


def width(text):
    return len(text.encode("cp437", errors="replace"))


def menu_problems(path):
    block = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\r\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if line.startswith("="):
                block = int(line[1:].split()[0])
                continue
            caption = line.split("|")[0].strip()
            if caption == "-":
                continue
            shown = caption.split(":")[0] if ":" in caption else caption
            limit = MENU_BAR_WIDTH if block in MENU_BAR_BLOCKS else MENU_WIDTH
            if width(shown) > limit:
                yield (f"{path}:{number}: caption \"{caption}\" has {width(shown)} characters, "
                       f"block {block} shows {limit}")


def messages(folder):
    texts = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".txt"):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    head, _, text = line.rstrip("\r\n").partition(" ")
                    if head.isdigit():
                        texts[int(head)] = (text.rstrip(), f"{name}:{number}")
    return texts


def call_arguments(source, start):
    """The top-level arguments of the call whose "(" ends at start."""
    depth, args, current = 1, [], ""
    i = start
    while i < len(source) and depth > 0:
        c = source[i]
        if c == '"':
            end = source.index('"', i + 1)
            current += source[i:end + 1]
            i = end + 1
            continue
        if c in "({[":
            depth += 1
        elif c in ")}]":
            depth -= 1
            if depth == 0:
                break
        if c == "," and depth == 1:
            args.append(current)
            current = ""
        else:
            current += c
        i += 1
    args.append(current)
    return args


def button_box_widths(source, readers):
    """(line, message, width) for the texts of every button message box."""
    for m in BUTTON_BOX.finditer(source):
        number = source.count("\n", 0, m.start()) + 1
        for index, arg in enumerate(call_arguments(source, m.end())):
            if index not in BUTTON_BOX_WIDTHS:
                continue
            for read in READ.finditer(arg):
                if read.group(1) in readers:
                    yield number, int(read.group(2)), BUTTON_BOX_WIDTHS[index]
            for group in LINES.finditer(arg):
                for n in NUMBER.findall(group.group(1)):
                    yield number, int(n), BUTTON_BOX_WIDTHS[index]


def read_widths(root):
    """(file, line, message, width) for every literal read of a message."""
    for top in FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as f:
                    source = f.read()
                routines = set(ROUTINES)
                for m in WRAPPER.finditer(source):
                    if re.search(r"\b(%s)\s*\(\s*%s\s*,\s*-?\s*%s\s*\)" %
                                 ("|".join(ROUTINES), m.group(2), m.group(3)), m.group(4)):
                        routines.add(m.group(1))
                for number, line in enumerate(source.split("\n"), 1):
                    for m in CALL.finditer(line):
                        if m.group(1) in routines:
                            yield rel, number, int(m.group(2)), abs(int(m.group(3)))
                # One-argument readers of the file (Text(n) handing on a
                # number with a length of its own) count as readers too.
                readers = routines | {
                    m.group(1) for m in re.finditer(
                        r"\b(\w+)\s*\(\s*int\s+(\w+)\s*\)[^{;]*\{[^{}]*\b(?:%s)\s*\(\s*\2\b"
                        % "|".join(routines), source)}
                for number, n, w in button_box_widths(source, readers):
                    yield rel, number, n, w
                for m in CHOICE_LINE.finditer(source):
                    if re.match(r"\s*\w+&", m.group(1)):
                        continue  # the definition
                    number = source.count("\n", 0, m.start()) + 1
                    args = m.group(1).split(",", 2)
                    if len(args) < 3:
                        continue
                    for n in NUMBER.findall(re.sub(r"\"[^\"]*\"", "", args[2].split(",", 1)[-1])):
                        yield rel, number, int(n), CHOICE_WIDTH


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip())
        return 2
    root = argv[1]
    data = argv[2] if len(argv) > 2 else os.path.join(root, "data")
    found = list(menu_problems(os.path.join(data, "menus", "menus.txt")))
    texts = messages(os.path.join(data, "messages"))
    seen = set()
    for rel, line, n, w in read_widths(root):
        if n not in texts or (n, w) in seen:
            continue
        seen.add((n, w))
        text, where = texts[n]
        if width(text) > w:
            found.append(f"{rel}:{line}: message {n} \"{text}\" ({where}) has {width(text)} "
                         f"characters, {w} are shown")
    for p in found:
        print(p)
    print(f"{len(found)} texts that would be cut")
    return 1 if found else 0


sys.exit(main(sys.argv))
