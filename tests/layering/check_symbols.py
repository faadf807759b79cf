#!/usr/bin/env python3
"""Fails when an engine archive needs a symbol of the dialog toolkit, the
shell or the window system.

  check_symbols.py NM UPPER_ARCHIVES... -- ENGINE_ARCHIVES...
"""
import subprocess
import sys


def symbols(nm, archive, undefined):
    flag = "-u" if undefined else "--defined-only"
    out = subprocess.run([nm, "-C", "-g", flag, archive], check=True, capture_output=True,
                         encoding="utf-8", errors="replace").stdout
    names = set()
    for line in out.splitlines():
        parts = line.split(None, 2) if not undefined else line.split(None, 1)
        if undefined and len(parts) == 2 and parts[0] == "U":
            names.add(parts[1])
        elif not undefined and len(parts) == 3:
            names.add(parts[2])
    return names


def main(argv):
    nm = argv[1]
    split = argv.index("--")
    upper = set()
    for archive in argv[2:split]:
        upper |= symbols(nm, archive, False)
    bad = 0
    for archive in argv[split + 1:]:
        for name in sorted(symbols(nm, archive, True)):
            if name in upper or name.startswith(("SDL_", "FT_")):
                print(f"{archive}: needs {name}")
                bad += 1
    print(f"{bad} symbols of the layers above in the engines")
    return 1 if bad else 0


sys.exit(main(sys.argv))
