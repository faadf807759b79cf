#!/usr/bin/env python3
"""Fails when program-wide mutable state lives outside a state header.

Every variable at namespace scope that is not constant must be declared in
a state header (<folder>/<topic>_state.h, as an inline variable) or be
file-local in a source file's anonymous namespace. A header gives every
source file its own copy of a `static` variable, so a header declares none.
No variable at namespace scope, file-local or not, is named g_..., gX... or
in lower case. A static inside a function body or a static data member of a
class holds only a constant: state that outlives a call belongs in a state
header, where the reset reaches it.

usage: check_state.py ROOT [FOLDER...] [--expect NAME,NAME...]
With --expect, passes only when exactly the named variables are reported
(the proof of the check on a planted header).
"""
import os
import re
import sys

FOLDERS = ["host", "platform", "dialogs", "vector", "relief", "toolpath", "reliefmill", "nc",
           "machine", "formats", "shell", "app"]
# The host keeps what the system hands out once per process (the font
# library, the window backend, child processes) in function-local statics.
NO_LOCAL_STATE = [f for f in FOLDERS if f not in ("host", "app")]
NOT_A_VARIABLE = re.compile(
    r"^(using|typedef|template|struct|class|enum|union|namespace|static_assert|friend|"
    r"extern \"C\"|#|//|\}|\[\[|public:|private:|protected:)")
BAD_NAME = re.compile(r"^(g_|g[A-Z]|[a-z])")
CLASS_HEAD = re.compile(r"(^|[\s;])(class|struct|union|enum(\s+class|\s+struct)?)\b[^()=]*$")


def strip(text):
    """The code without comments, string and character literals."""
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r'R"\((.*?)\)"', '""', text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(\\.|[^'\\\n])*'", "''", text)
    text = re.sub(r"^[ \t]*#.*$", "", text, flags=re.M)
    return text


ATTRIBUTE = re.compile(r"\[\[[^\]]*\]\]|\balignas\s*\([^()]*(\([^()]*\)[^()]*)*\)")
TEMPLATE_HEAD = re.compile(r"^template\s*<")
# An argument of a call, as opposed to a parameter of a function
# declaration: a literal standing alone, or a braced list.
CALL_ARGUMENT = re.compile(r"^\s*([-+]?[0-9.][\w.']*|\"\"|''|true|false|nullptr|\{.*\})\s*$")
ALLOCATES = re.compile(r"\bnew\b|\bmake_unique\b|\bmake_shared\b|\bmalloc\b|\bcalloc\b")


def without_attributes(text):
    """The statement without [[...]] attributes and alignas(...)."""
    return " ".join(ATTRIBUTE.sub(" ", text).split())


def without_template_head(text):
    """The declaration that a template <...> head introduces, or the text."""
    if not TEMPLATE_HEAD.match(text):
        return text
    depth = 0
    for i, ch in enumerate(text):
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
            if depth == 0:
                return text[i + 1:].strip()
    return text


def built_by_call(arguments):
    """Whether the parentheses after a name hold the arguments of a call
    rather than the parameters of a function."""
    args = split_top(arguments, ",")
    return any(CALL_ARGUMENT.search(a) for a in args if a.strip())


def without_templates(text):
    """The text with every template argument list taken out."""
    previous = None
    while previous != text:
        previous = text
        text = re.sub(r"<[^<>;{}]*>", "", text)
    return text


def split_top(text, sep):
    """Splits at sep where no bracket is open."""
    parts, depth, current = [], 0, ""
    for ch in text:
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth -= 1
        if ch == sep and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += ch
    parts.append(current)
    return parts


def declarators(statement):
    """(names, constant) of a declaration statement; names is empty when the
    statement declares no variable (a function, a type, an alias)."""
    text = without_templates(statement)
    if "operator" in text:
        return [], True
    pieces = split_top(text, ",")
    first = split_top(pieces[0], "=")[0]
    # The type is what stands before the first declarator's name.
    pointer = re.search(r"\(\s*[*&]\s*(\w+)\s*\)\s*[(\[]", first)
    if pointer and pointer.start() == first.index("("):
        names = [pointer.group(1)]
        specifiers = first[:pointer.start()]
        declarator = first[pointer.start():pointer.end()]
    else:
        brace = re.sub(r"\{.*", "", first, flags=re.S)
        call = re.match(r"^([^(]*?)\(([^()]*(\([^()]*\)[^()]*)*)\)\s*$", brace)
        if call and built_by_call(call.group(2)):
            brace = call.group(1)  # an object built by a call: X(100)
        elif "(" in brace:
            return [], True  # a function
        brace = re.sub(r"\[[^\]]*\]", "", brace).strip()
        words = re.findall(r"[A-Za-z_]\w*|[*&]", brace)
        idents = [w for w in words if w not in ("*", "&")]
        if len(idents) < 2:
            return [], True
        name = idents[-1]
        cut = brace.rfind(name)
        specifiers, declarator = brace[:cut], brace[cut:]
        names = [name]
    for piece in pieces[1:]:
        head = re.sub(r"\{.*", "", split_top(piece, "=")[0], flags=re.S)
        found = re.findall(r"[A-Za-z_]\w*", re.sub(r"\[[^\]]*\]", "", head))
        if found:
            names.append(found[-1])
    constant = is_constant(specifiers + " " + declarator)
    # A const pointer to data the program allocates is state all the same.
    if constant and ALLOCATES.search(statement) and not pointee_constant(statement, specifiers):
        constant = False
    return names, constant


def pointee_constant(statement, head):
    """Whether what a pointer of the head, or the owning pointer of the
    statement, points at is const."""
    owner = re.search(r"\b(unique_ptr|shared_ptr)\s*<\s*(const\b)?", statement)
    if owner:
        return owner.group(2) is not None
    last_star = head.rfind("*")
    before = head[:last_star] if last_star >= 0 else head
    return re.search(r"\bconst(expr)?\b", before) is not None


def is_constant(head):
    """Whether the declared object itself cannot change: constexpr, or a
    const that applies to the object rather than to what it points at."""
    if re.search(r"\bconstexpr\b", head):
        return True
    if re.search(r"(^|\s)&\s*\w+\s*$", head):
        return True  # a reference cannot be bound anew
    last_star = head.rfind("*")
    if last_star >= 0:
        return re.search(r"\bconst\b", head[last_star:]) is not None
    return re.search(r"\bconst\b", head) is not None


def brace_kind(text, enclosing):
    """What a brace opens, from the statement text before it."""
    if re.search(r"\bnamespace\s*$", text):
        return "anon"
    if re.search(r"\bnamespace\s+[\w:]+\s*$", text) or re.search(r'^extern\s+""\s*$', text):
        return "ns"
    flat = without_attributes(without_templates(text))
    if CLASS_HEAD.search(flat) and "=" not in flat:
        return "class"
    if enclosing in ("func", "block"):
        return "block"
    if re.search(r"\)\s*(const|noexcept|override|final|mutable|->[^=]*|\s)*$", flat) or \
            re.search(r"(^|[=(,{;]|\breturn)\s*\[[^\[\]]*\]\s*(\([^)]*\))?\s*(mutable|->[^=]*|\s)*$",
                      flat):
        return "func"
    return "init"  # an initializer or an aggregate


def statements(code):
    """Each statement ended by ';' outside an initializer, as (text, stack,
    namespaces, line): the kinds of the braces open around it, the names of
    the named namespaces open, and the line it starts on."""
    stack = []  # per open brace: ns, anon, class, func, block, init
    namespaces = []
    class_heads = []  # what stood before each open class body's keyword
    statement = ""
    line_no = 1
    start_line = 1
    for ch in code:
        if ch == "\n":
            line_no += 1
        if ch == "{":
            text = " ".join(statement.split())
            kind = brace_kind(text, stack[-1] if stack else "ns")
            stack.append(kind)
            if kind == "ns":
                named = re.search(r"namespace\s+([\w:]+)\s*$", text)
                namespaces.append(named.group(1) if named else "")
            if kind == "class":
                keyword = re.search(r"(^|[\s;])(class|struct|union|enum)\b", text)
                class_heads.append(text[:keyword.start(2)] if keyword else "")
            if kind in ("ns", "anon", "class", "func", "block"):
                statement = ""
            else:
                statement += ch
            continue
        if ch == "}":
            kind = stack.pop() if stack else "ns"
            if kind == "ns" and namespaces:
                namespaces.pop()
            if kind == "init":
                statement += ch
            elif kind == "class":
                # Declarators may follow the body: struct { ... } X;
                statement = (class_heads.pop() if class_heads else "") + " ClassBody "
            else:
                statement = ""
            continue
        if ch == ";" and (not stack or stack[-1] != "init"):
            yield " ".join(statement.split()), list(stack), [n for n in namespaces if n], start_line
            statement = ""
            continue
        if not statement.strip():
            start_line = line_no
        statement += ch


def check_file(path, rel, problems, local_state):
    code = strip(open(path, encoding="utf-8", errors="replace").read())
    header = rel.endswith(".h")
    state_header = rel.endswith("_state.h")
    for text, stack, _, line in statements(code):

        def report(name, what, line=line):
            problems.append(f"{rel}:{line}: {name}: {what}")

        scope = stack[-1] if stack else "ns"
        check_statement(text, scope, stack, header, state_header, local_state, report)


def check_statement(text, scope, stack, header, state_header, local_state, report):
    text = without_template_head(without_attributes(text))
    if not text or NOT_A_VARIABLE.match(text) or re.match(r"^extern\b", text):
        return
    text = re.sub(r"^(public|private|protected)\s*:\s*", "", text)
    if scope in ("func", "block", "class"):
        if not re.match(r"^(inline\s+)?(static|thread_local)\b", text):
            return
        if scope != "class" and not local_state:
            return
        names, constant = declarators(text)
        where = "a static data member" if scope == "class" else "a function-local static"
        for name in names if not constant else []:
            report(name, f"{where} holds program-wide state; it belongs in a state header")
        return
    if scope not in ("ns", "anon"):
        return
    names, constant = declarators(text)
    if not names:
        return
    anonymous = "anon" in stack or (re.match(r"^static\b", text) and not header)
    for name in names if not constant else []:
        if BAD_NAME.match(name):
            report(name, "name a variable in PascalCase")
        if header and re.match(r"^static\b", text):
            report(name, "a static variable in a header is one copy per source file; "
                   "make it an inline variable of a state header")
        elif not anonymous and not state_header:
            report(name, "a program-wide variable belongs in a state header "
                   "(<folder>/<topic>_state.h)")


def main():
    args = sys.argv[1:]
    expected = None
    if "--expect" in args:
        at = args.index("--expect")
        expected = set(args[at + 1].split(","))
        del args[at:at + 2]
    root = args[0]
    folders = args[1:] or FOLDERS
    problems = []
    for folder in folders:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    path = os.path.join(dirpath, name)
                    rel = os.path.relpath(path, root)
                    check_file(path, rel, problems, folder in NO_LOCAL_STATE)
    for p in problems:
        print(p)
    if expected is not None:
        reported = {p.split(": ")[1] for p in problems}
        for name in sorted(expected - reported):
            print(f"not reported: {name}")
        for name in sorted(reported - expected):
            print(f"reported but not planted: {name}")
        return 0 if reported == expected else 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
