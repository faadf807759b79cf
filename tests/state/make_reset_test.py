#!/usr/bin/env python3
"""Writes the reset test of every state header: one function per variable
that changes it, one that compares it with the start value written in its
header, and a table of both that the test walks.

usage: make_reset_test.py ROOT OUT.cpp
       make_reset_test.py --list ROOT [FOLDER...] [--expect NAME,NAME...]
With --list it prints the variables it sees; with --expect it passes only
when exactly the named ones are seen (the proof on a planted header).
A variable template cannot be reset generically: a state header that holds
one stops the generator with its name.
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "layering"))
import check_state  # noqa: E402

FOLDERS = check_state.FOLDERS


def state_headers(root, folders=FOLDERS):
    for folder in folders:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if name.endswith("_state.h"):
                    path = os.path.join(dirpath, name)
                    yield path, os.path.relpath(path, root)


def variables(path):
    """(namespace, name, initializer, template) of every mutable
    namespace-scope variable of the header; the initializer is the text
    after the name ('= 0', '{1, 2}', '(3)', or '' for none)."""
    code, literals = hide_literals(open(path, encoding="utf-8", errors="replace").read())
    found = []
    for text, stack, namespaces, _ in check_state.statements(code):
        if stack and stack[-1] != "ns":
            continue
        text = check_state.without_attributes(text)
        template = check_state.TEMPLATE_HEAD.match(text) is not None
        text = check_state.without_template_head(text)
        if not text or check_state.NOT_A_VARIABLE.match(text) or text.startswith("extern"):
            continue
        declared, constant = check_state.declarators(text)
        if constant or not declared:
            continue
        for name, init in zip(declared, initializers(text, declared)):
            init = re.sub(r"@(\d+)@", lambda m: literals[int(m.group(1))], init)
            found.append(("::".join(namespaces), name, init, template))
    return found


def hide_literals(text):
    """The code without comments, each string and character literal replaced
    by @n@, and the literals."""
    literals = []

    def keep(m):
        literals.append(m.group(0))
        return f"@{len(literals) - 1}@"

    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r'R"\((.*?)\)"', keep, text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\\n])*"', keep, text)
    text = re.sub(r"'(\\.|[^'\\\n])*'", keep, text)
    text = re.sub(r"^[ \t]*#.*$", "", text, flags=re.M)
    return text, literals


def initializers(text, declared):
    """The initializer of each declarator, in order."""
    pieces = check_state.split_top(text, ",")
    result = []
    for piece, name in zip(pieces, declared):
        at = re.search(r"\b" + re.escape(name) + r"\b", piece)
        rest = piece[at.end():] if at else ""
        # What stands between the name and its initializer: array bounds, or
        # the parameters of a function pointer.
        # An object built by a call has its arguments right after the name;
        # a function pointer's parameters come after a closing parenthesis.
        if re.match(r"\s*\(", rest):
            result.append(rest.strip())
            continue
        starts = [i for i in (rest.find("="), rest.find("{")) if i >= 0]
        result.append(rest[min(starts):].strip() if starts else "")
    return result


def main():
    args = sys.argv[1:]
    if args[0] == "--list":
        expected = None
        if "--expect" in args:
            at = args.index("--expect")
            expected = set(args[at + 1].split(","))
            del args[at:at + 2]
        root, folders = args[1], args[2:] or FOLDERS
        seen = set()
        for path, rel in state_headers(root, folders):
            for _, name, _, template in variables(path):
                print(f"{rel}: {name}{' (a variable template)' if template else ''}")
                seen.add(name)
        if expected is None:
            return 0
        for name in sorted(expected - seen):
            print(f"not seen: {name}")
        for name in sorted(seen - expected):
            print(f"seen but not planted: {name}")
        return 0 if seen == expected else 1
    root, out = sys.argv[1], sys.argv[2]
    headers = list(state_headers(root))
    templates = [f"{rel}: {name}" for path, rel in headers
                 for _, name, _, template in variables(path) if template]
    if templates:
        for t in templates:
            print(f"{t}: a variable template cannot be reset; make it a plain variable",
                  file=sys.stderr)
        return 1
    lines = ["// Generated from the state headers; do not edit.",
             '#include "tests/state/reset_check.h"', ""]
    for _, rel in headers:
        lines.append(f'#include "{rel}"')
    lines.append("")
    table = []
    index = 0
    for path, rel in headers:
        for namespace, name, init, _ in variables(path):
            where = f"{namespace}::{name}" if namespace else name
            lines.append(f"namespace {namespace} {{" if namespace else "namespace {")
            lines.append(f"bool StateChange{index}() {{ return ::pelo::test::Change({name}); }}")
            lines.append(f"bool StateAtStart{index}() {{")
            lines.append(f"  using T = std::remove_cvref_t<decltype({name})>;")
            if init.startswith("="):
                lines.append(f"  static const T start {init};")
            elif init:
                lines.append(f"  static const T start{init};")
            else:
                lines.append("  static const T start{};")
            lines.append(f"  return ::pelo::test::Same({name}, start);")
            lines.append("}")
            lines.append("}  // namespace")
            table.append((f"::{namespace}::StateChange{index}" if namespace else f"::StateChange{index}",
                          f"::{namespace}::StateAtStart{index}" if namespace else f"::StateAtStart{index}",
                          where, rel))
            index += 1
    lines.append("")
    lines.append("const ::pelo::test::StateVariable kStateVariables[] = {")
    for change, check, where, rel in table:
        lines.append(f'    {{{change}, {check}, "{where}", "{rel}"}},')
    lines.append("};")
    lines.append("const std::size_t kStateVariableCount = std::size(kStateVariables);")
    text = "\n".join(lines) + "\n"
    if not os.path.exists(out) or open(out).read() != text:
        os.makedirs(os.path.dirname(out), exist_ok=True)
        open(out, "w").write(text)


if __name__ == "__main__":
    sys.exit(main())
