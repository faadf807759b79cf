#!/usr/bin/env python3
"""Fails on every #include that runs against the layering of the tree.

The folder order is read from the README (the line below "From the bottom
up"), so the check and the documentation cannot drift apart. A file may
include headers of its own folder and of the folders before it, with two
exceptions: the engine folders never include the dialog toolkit or any ui/
folder (their dialogs live in their own ui/ subfolder, which may); only
platform/, dialogs/ (its forms), machine/ (the serial line), formats/
(printing) and app/ include host/ headers, every other folder reaches the
host through platform/; and only app/, tests/ and bench/ include the
desktop backends of the host.

  check_includes.py ROOT [README]
"""
import os
import re
import sys

ENGINES = {"vector", "relief", "toolpath", "reliefmill", "nc", "machine", "formats"}
BACKEND_HEADERS = {"host/sdl_backend.h", "host/headless_window.h", "host/sdl_input.h",
                   "host/font_freetype.h"}
HOST_USERS = {"host", "platform", "dialogs", "machine", "formats", "app"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_order(readme):
    with open(readme, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines):
        if line.strip().startswith("From the bottom up"):
            for follow in lines[i + 1:]:
                if follow.strip():
                    return follow.split()
    raise SystemExit(f"{readme}: no line 'From the bottom up' with the folder order")


def problems(root, order):
    rank = {name: k for k, name in enumerate(order)}
    for top in order:
        base = os.path.join(root, top)
        for dirpath, _, files in os.walk(base):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp", ".c")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                in_ui = rel.startswith(f"{top}/ui/")
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        folder = target.split("/", 1)[0]
                        if folder not in rank:
                            continue
                        where = f"{rel}:{number}: {target}"
                        if rank[folder] > rank[top] and not (in_ui and folder == "dialogs"):
                            yield f"{where} runs upward ({top} may not use {folder})"
                        elif top in ENGINES and not in_ui and (
                                folder == "dialogs" or "/ui/" in target):
                            yield f"{where}: the engine {top} reaches dialogs only through slots"
                        elif folder == "host" and top not in HOST_USERS:
                            yield f"{where}: {top} reaches the host through platform/"
                        elif target in BACKEND_HEADERS and top != "app" and not (
                                top == "host"):
                            yield f"{where}: only the program's main installs the host backends"


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip())
        return 2
    root = argv[1]
    readme = argv[2] if len(argv) > 2 else os.path.join(root, "README.md")
    found = list(problems(root, folder_order(readme)))
    for p in found:
        print(p)
    print(f"{len(found)} includes against the layering")
    return 1 if found else 0


sys.exit(main(sys.argv))
