#!/usr/bin/env python3
"""Every fuzz target of fuzz/CMakeLists.txt is run by scripts/fuzz and has
seeds in fuzz/corpus/, so that none is built and then silently left out."""
import re
import sys
from pathlib import Path


def main() -> int:
    top = Path(sys.argv[1])
    cmake = (top / "fuzz" / "CMakeLists.txt").read_text()
    built = sorted(set(re.findall(r"\b(fuzz_[a-z_]+):", cmake)))
    script = (top / "scripts" / "fuzz").read_text()
    listed = re.search(r"targets=\(([^)]*)\)", script)
    run = set(listed.group(1).split()) if listed else set()
    failures = []
    for target in built:
        if target not in run:
            failures.append(f"scripts/fuzz: {target} is built but not run")
        seeds = top / "fuzz" / "corpus" / target[len("fuzz_"):]
        if not seeds.is_dir() or not any(p.is_file() for p in seeds.iterdir()):
            failures.append(f"fuzz/corpus: {target} has no seeds")
    for target in sorted(run - set(built)):
        failures.append(f"scripts/fuzz: {target} is run but not built")
    if not built:
        failures.append("fuzz/CMakeLists.txt: no targets found")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
