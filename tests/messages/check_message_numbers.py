#!/usr/bin/env python3
"""Fails on a message number that the code shows and the message sources lack.

It collects the numbers that the program passes to the message routines as
literal arguments (or as an integer constant of the same file), also through
a file's own one-line wrappers such as Text(n) that hand their first
argument on to such a routine, and looks each up in the message sources
(one message a line: number, one blank, text). Numbers above 10000 given to
the error boxes are I/O codes, not messages.

  check_message_numbers.py ROOT [MESSAGE_DIR]
"""
import os
import re
import sys

FOLDERS = ["host", "platform", "dialogs", "vector", "relief", "toolpath", "reliefmill", "nc",
           "machine", "formats", "shell", "app"]
ROUTINES = {"GetMessageText", "GetMessageTextRaw", "ShowErrorNo", "ReliefShowErrorNo",
            "AskYesNoMsg", "ReliefAskYesNoMsg", "ReliefMessageText", "ErrorNoText"}
IO_CODE_ROUTINES = {"ShowErrorNo", "ReliefShowErrorNo", "ErrorNoText"}
CONSTANT = re.compile(r"\b(?:constexpr|const)\s+(?:std::)?u?int(?:16_t|32_t)?\s+(k\w+)\s*=\s*(\d+)\b")
CONSTANT_LIST = re.compile(r"\b(k\w+)\s*=\s*(\d+)\s*[,;]")
WRAPPER = re.compile(
    r"\b(\w+)\s*\(\s*(?:std::)?u?int(?:16_t|32_t)?\s+(\w+)\s*[,)][^{;]*\{([^{}]*)\}", re.S)
CALL = re.compile(r"\b(\w+)\s*\(\s*(\d+|k\w+)\s*[,)]")
# A choice between two numbers as the argument: f(yes ? 100 : 101, ...).
CHOICE = re.compile(r"\b(\w+)\s*\(\s*[^,()?]*(?:\([^()]*\))?[^,()?]*\?\s*(\d+|k\w+)\s*:\s*(\d+|k\w+)\s*[,)]")


def message_numbers(folder):
    numbers = set()
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".txt"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for line in f:
                head, _, text = line.rstrip("\r\n").partition(" ")
                if head.isdigit() and text.strip():
                    numbers.add(int(head))
    return numbers


def shown_numbers(root):
    for top in FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as f:
                    source = f.read()
                constants = {}
                for m in CONSTANT.finditer(source):
                    constants[m.group(1)] = int(m.group(2))
                for line in source.split("\n"):
                    if re.search(r"\bconstexpr\s+int\b", line):
                        for m in CONSTANT_LIST.finditer(line):
                            constants[m.group(1)] = int(m.group(2))
                routines = set(ROUTINES)
                for m in WRAPPER.finditer(source):
                    body = m.group(3)
                    if re.search(r"\b(%s)\s*\(\s*%s\b" % ("|".join(ROUTINES), m.group(2)), body):
                        routines.add(m.group(1))
                for number, line in enumerate(source.split("\n"), 1):
                    calls = [(m.group(1), m.group(2)) for m in CALL.finditer(line)]
                    for m in CHOICE.finditer(line):
                        calls += [(m.group(1), m.group(2)), (m.group(1), m.group(3))]
                    for routine, arg in calls:
                        if routine not in routines:
                            continue
                        n = int(arg) if arg.isdigit() else constants.get(arg)
                        if n is None:
                            continue
                        if routine in IO_CODE_ROUTINES and n > 10000:
                            continue
                        yield rel, number, n


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip())
        return 2
    root = argv[1]
    folder = argv[2] if len(argv) > 2 else os.path.join(root, "data", "messages")
    known = message_numbers(folder)
    missing = [(rel, line, n) for rel, line, n in shown_numbers(root) if n not in known]
    for rel, line, n in missing:
        print(f"{rel}:{line}: message {n} has no text")
    print(f"{len(missing)} message numbers without a text")
    return 1 if missing else 0


sys.exit(main(sys.argv))
