#!/usr/bin/env python3
"""Fails when a program-wide mutable variable lives outside a state header.

Every variable at namespace scope that is not constant must be declared in
a state header (<folder>/<topic>_state.h, as an inline variable) or be
file-local in an anonymous namespace. No variable at namespace scope,
file-local or not, is named g_..., gX... or in lower case.

usage: check_state.py ROOT [FOLDER...]
"""
import os
import re
import sys

FOLDERS = ["host", "platform", "dialogs", "vector", "relief", "toolpath", "reliefmill", "nc",
           "machine", "formats", "shell", "app"]
NOT_A_VARIABLE = re.compile(
    r"^(using|typedef|template|struct|class|enum|union|namespace|static_assert|friend|"
    r"extern \"C\"|#|//|\}|\[\[)")
CONSTANT = re.compile(r"\b(const|constexpr|constinit const)\b")
BAD_NAME = re.compile(r"^(g_|g[A-Z]|[a-z])")


def strip(text):
    """The code without comments, string and character literals."""
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r'R"\((.*?)\)"', '""', text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(\\.|[^'\\\n])*'", "''", text)
    return text


def variable_name(statement):
    """The declared name when the statement declares a variable, else None."""
    head = statement.split("=", 1)[0]
    # Template arguments hold commas and parentheses of their own.
    while re.search(r"<[^<>]*>", head):
        head = re.sub(r"<[^<>]*>", "", head)
    pointer = re.search(r"\(\s*\*\s*(\w+)\s*\)\s*\(", head)
    if pointer and pointer.start() == head.index("("):
        return pointer.group(1)
    if "(" in head or "operator" in head:
        return None  # a function
    head = re.sub(r"\{.*", "", head, flags=re.S)
    head = re.sub(r"\[[^\]]*\]", "", head).strip()
    words = re.findall(r"[A-Za-z_]\w*", head.split(",")[0])
    if len(words) < 2:
        return None
    return words[-1]


def check_file(path, rel, problems):
    code = strip(open(path, encoding="utf-8", errors="replace").read())
    stack = []  # "ns", "anon" or "other" per open brace
    statement = ""
    line_no = 1
    start_line = 1
    for ch in code:
        if ch == "\n":
            line_no += 1
        at_scope = all(s != "other" for s in stack)
        if ch == "{":
            text = statement.strip()
            if re.search(r"\bnamespace\s*$", text):
                stack.append("anon")
                statement = ""
                continue
            if re.search(r"\bnamespace\s+[\w:]+\s*$", text):
                stack.append("ns")
                statement = ""
                continue
            if re.search(r'^extern\s+"C"\s*$', text):
                stack.append("ns")
                statement = ""
                continue
            stack.append("other")
            statement += ch
            continue
        if ch == "}":
            if stack:
                kind = stack.pop()
                if kind != "other":
                    statement = ""
                    continue
            statement += ch
            if all(s != "other" for s in stack):
                # the end of a function or class body at namespace scope
                text = statement.strip()
                if "(" in text.split("{")[0] and "=" not in text.split("(")[0]:
                    statement = ""  # a function body
            continue
        if ch == ";" and at_scope:
            text = " ".join(statement.split())
            statement = ""
            if not text or NOT_A_VARIABLE.match(text) or text.startswith("extern template"):
                continue
            if CONSTANT.search(text.split("=", 1)[0]) and "(*" not in text.split("=", 1)[0]:
                continue
            name = variable_name(text)
            if not name:
                continue
            anonymous = "anon" in stack or re.match(r"^static\b", text)
            if BAD_NAME.match(name):
                problems.append(f"{rel}:{start_line}: {name}: name a variable in PascalCase")
            if not anonymous and not rel.endswith("_state.h"):
                problems.append(f"{rel}:{start_line}: {name}: a program-wide variable belongs in "
                                "a state header (<folder>/<topic>_state.h)")
            continue
        if not statement.strip():
            start_line = line_no
        statement += ch


def main():
    root = sys.argv[1]
    folders = sys.argv[2:] or FOLDERS
    problems = []
    for folder in folders:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    path = os.path.join(dirpath, name)
                    check_file(path, os.path.relpath(path, root), problems)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
