#!/usr/bin/env python3
"""Doxygen's input filter: reads the public headers' plain `//` comments as
documentation, so that the headers keep their plain style.

    python3 plain_comments.py HEADER     (prints the filtered header)

What becomes documentation, at the level of declarations (a namespace, a
class, a struct or an enumeration; never inside a function's body):

  - The comment at the top of a header, above its includes: the
    documentation of the file's one class or struct that has no comment of
    its own, or of the file when there is no such class or more than one.
  - A comment block directly above a declaration (no blank line between):
    that declaration's documentation, and that of each declaration right
    below it (stepUp(); stepDown();), up to a blank line, a comment, a
    declaration with a comment of its own, a destructor or an override.
    A comment above Qt's macros (Q_PROPERTY, ...) stays a plain comment;
    Q_ENUM(...) between two declarations does not end their run.
  - A comment after a declaration on its line (`int x;  // why`), and the
    comment lines that continue it below, further indented: the
    declaration's documentation; of each variable, when the line declares
    several (`int a, b;  // twips`); of the class, after `struct X {`.
  - A setter directly below its getter (`int wrap();` `void setWrap(...);`)
    shares the getter's documentation.
  - `// ---- name ----`: a heading; the declarations below it, up to the
    next heading, access specifier or the end of their scope, form a group
    of that name.
  - Lines of a comment indented further than its text (tables, examples)
    are kept as they are written.

An `override` with no comment of its own is left out of the reference: the
base class documents it. Every line stays on its line, so that Doxygen's
warnings name the header's own line numbers.
"""

import re
import sys

COMMENT = re.compile(r"^(\s*)//(?!/)(.*)$")
HEADING = re.compile(r"^\s*//\s*-{2,}\s*(.*?)\s*-{2,}\s*$")
ACCESS = re.compile(r"^\s*(public|protected|private)(\s+Q_SLOTS)?\s*:|^\s*Q_SIGNALS\s*:")
QT_MACRO = re.compile(r"^\s*(Q_OBJECT|Q_GADGET|Q_PROPERTY|Q_ENUM|Q_FLAG|Q_CLASSINFO|QML_[A-Z_]+)\b")
CLASS_START = re.compile(r"^\s*(?:template\s*<.*>\s*)?(class|struct)\s+(\w+)(?:\s+final)?\s*(?::[^{;]*)?\{")
NAMESPACE = re.compile(r"^\s*namespace\s+([\w:]+)\s*\{")


def split_trailing(line):
    """(code, comment) for a line with code and a `//` comment after it;
    (line, None) otherwise. Ignores `//` inside string and character literals."""
    quote = None
    i = 0
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\":
                i += 1
            elif c == quote:
                quote = None
        elif c in "\"'":
            quote = c
        elif line.startswith("//", i):
            code = line[:i]
            if code.strip():
                return code, line[i + 2:]
            return line, None
        i += 1
    return line, None


def indent_of(text):
    return len(text) - len(text.lstrip())


def escape(text):
    """Backslashes and at-signs in the comments' own words are text."""
    return text.replace("\\", "\\\\").replace("@", "\\@")


def comment_text(line):
    m = COMMENT.match(line)
    return m.group(2) if m else None


class Scope:
    def __init__(self, kind, name):
        self.kind = kind  # "namespace", "class", "enum" or "body"
        self.name = name


def brace_kind(statement):
    s = " " + statement
    if re.search(r"\bnamespace\b", s):
        return "namespace"
    if re.search(r"\benum\b", s):
        return "enum"
    if re.search(r"\b(class|struct|union)\b", s) and "(" not in s.split("{")[0]:
        return "class"
    return "body"


def code_part(line):
    code, _ = split_trailing(line)
    return code


def statement_ends(lines, start):
    """The index of the last line of the declaration that starts at `start`,
    and whether it is complete there (not opening a scope or body)."""
    depth_paren = 0
    depth_brace = 0
    if lines[start].lstrip().startswith("#"):
        return start, True  # a macro: one line
    i = start
    while i < len(lines):
        code = code_part(lines[i])
        for c in code:
            if c in "([":
                depth_paren += 1
            elif c in ")]":
                depth_paren -= 1
            elif c == "{":
                depth_brace += 1
            elif c == "}":
                depth_brace -= 1
        stripped = code.rstrip()
        if depth_paren <= 0 and depth_brace <= 0 and (stripped.endswith(";") or stripped.endswith("}")):
            return i, True
        if depth_brace > 0 and depth_paren <= 0 and not stripped.endswith(",") and \
                brace_kind(" ".join(code_part(l) for l in lines[start:i + 1])) != "body":
            # Opens a class, a namespace or an enumeration that goes on below.
            return i, False
        i += 1
    return len(lines) - 1, False


def is_declaration_line(line):
    if not line.strip() or COMMENT.match(line) or ACCESS.match(line) or QT_MACRO.match(line):
        return False
    s = line.strip()
    return s.startswith("#define") or not (s.startswith("#") or s.startswith("}"))


def split_declarators(code):
    """`int a = 0, b = 0;` as ["int a = 0", "int b = 0"]; None for a line
    that declares one thing or is not a plain variable declaration."""
    body = code.strip()
    if not body.endswith(";") or any(c in body for c in "(){}<>[]\"'") or "," not in body:
        return None
    parts = [p.strip() for p in body[:-1].split(",")]
    m = re.match(r"^(.*?\S)\s+(\w+\s*(=.*)?)$", parts[0])
    if not m or not all(re.match(r"^\w+\s*(=.*)?$", p) for p in parts[1:]):
        return None
    return [f"{m.group(1)} {m.group(2)}"] + [f"{m.group(1)} {p}" for p in parts[1:]]


def document(line, text):
    """The line with `text` as the documentation of what it declares."""
    code = line.lstrip()
    return f"{line[:len(line) - len(code)]}/** {text} */ {code}"


def gets_what(line):
    names = re.findall(r"(\w+)\s*\(", code_part(line))
    return names[0].lower() if names else None


def sets_what(line):
    m = re.search(r"\bset(\w+)\s*\(", code_part(line))
    return m.group(1).lower() if m else None


def filter_header(text):
    lines = text.split("\n")
    out = list(lines)
    n = len(lines)

    # The declaration-level lines: where the filter may turn comments into
    # documentation. Lines inside function bodies are left alone.
    level = [True] * n
    depth = [0] * n  # scopes open at the start of each line
    scopes = []
    namespaces_at = [""] * n
    statement = ""
    for i, line in enumerate(lines):
        in_body = any(s.kind == "body" for s in scopes)
        level[i] = not in_body
        depth[i] = len(scopes)
        namespaces_at[i] = "::".join(s.name for s in scopes if s.kind in ("namespace", "class") and s.name)
        code = code_part(line)
        if COMMENT.match(line) or code.strip().startswith("#"):
            continue
        for c in code:
            if c == "{":
                kind = brace_kind(statement + code[: code.index("{")] if not statement else statement)
                name = ""
                m = NAMESPACE.match(line)
                if kind == "namespace" and m:
                    name = m.group(1)
                m = CLASS_START.match(line)
                if kind == "class" and m:
                    name = m.group(2)
                scopes.append(Scope(kind, name))
                statement = ""
            elif c == "}":
                if scopes:
                    scopes.pop()
                statement = ""
            elif c == ";":
                statement = ""
            else:
                statement += c

    # The comment at the top, above the includes.
    lead = None
    i = 0
    while i < n and (not lines[i].strip() or lines[i].startswith("#pragma")):
        i += 1
    if i < n and COMMENT.match(lines[i]):
        start = i
        while i < n and COMMENT.match(lines[i]):
            i += 1
        if i >= n or not lines[i].strip() or lines[i].startswith("#"):
            lead = (start, i - 1)

    # Classes and structs defined at namespace level with no comment above.
    undocumented = []
    for i, line in enumerate(lines):
        m = CLASS_START.match(line)
        if not m or not level[i] or line.startswith(" "):
            continue
        if i > 0 and COMMENT.match(lines[i - 1]):
            continue
        scope = namespaces_at[i]
        undocumented.append((scope + "::" if scope else "") + m.group(2))

    def to_doc(first, last, suffix=""):
        # One C-style block per comment: Doxygen keeps a verbatim run's
        # lines as they are there (not so in a run of /// lines).
        block = list(range(first, last + 1))
        texts = [comment_text(lines[k]) for k in block]
        base = min((indent_of(t) for t in texts if t.strip()), default=1)
        verbatim = [bool(t.strip()) and indent_of(t) > base for t in texts]
        for k, line_no in enumerate(block):
            indent = COMMENT.match(lines[line_no]).group(1)
            text = texts[k] if verbatim[k] else escape(texts[k])
            if verbatim[k] and (k == 0 or not verbatim[k - 1]):
                if k == 0:
                    text = "@verbatim" + text
                else:
                    out[block[k - 1]] += " @verbatim"
            if verbatim[k] and (k + 1 == len(block) or not verbatim[k + 1]):
                text += " @endverbatim"
            out[line_no] = f"{indent}{'/**' if k == 0 else '   '}{text.replace('*/', '* /')}"
        out[block[-1]] += suffix + " */"

    if lead:
        # The command that says what the block documents ends its last line.
        to_doc(lead[0], lead[1], f" @class {undocumented[0]}" if len(undocumented) == 1 else " @file")

    # Comment blocks above declarations, headings and trailing comments.
    open_group = None
    doc_of = {}  # declaration line -> the text of its documentation
    i = 0
    while i < n:
        line = lines[i]
        if not level[i] or (lead and lead[0] <= i <= lead[1]):
            i += 1
            continue
        heading = HEADING.match(line)
        if heading:
            closing = "/** @} */ " if open_group is not None else ""
            indent = COMMENT.match(line).group(1)
            out[i] = f"{indent}{closing}/** @name {heading.group(1)} */ /** @{{ */"
            open_group = depth[i]
            i += 1
            continue
        if open_group is not None and depth[i] == open_group and \
                (ACCESS.match(line) or line.strip().startswith("}")):
            # The group ends with its access section or its scope.
            out[i] = "/** @} */ " + out[i]
            open_group = None
        m = COMMENT.match(line)
        if m:
            start = i
            while i + 1 < n and COMMENT.match(lines[i + 1]) and not HEADING.match(lines[i + 1]):
                i += 1
            end = i
            nxt = i + 1
            if nxt < n and is_declaration_line(lines[nxt]) and level[nxt]:
                to_doc(start, end)
                # The run of declarations that follows shares the comment.
                text = escape(" ".join(comment_text(lines[k]).strip() for k in range(start, end + 1)))
                last, complete = statement_ends(lines, nxt)
                doc_of[last] = text
                while complete and last + 1 < n:
                    first = last + 1
                    if QT_MACRO.match(lines[first]) and "(" in lines[first] and \
                            lines[first].rstrip().endswith(")"):
                        last = first  # Q_ENUM(...) and the like: passed over
                        continue
                    if not is_declaration_line(lines[first]) or split_trailing(lines[first])[1] is not None or \
                            re.search(r"\boverride\b|~", code_part(lines[first])):
                        # One with a comment of its own ends the run.
                        last = first - 1
                        break
                    last, complete = statement_ends(lines, first)
                    if not complete:
                        break
                    out[first] = document(out[first], text)
                    doc_of[last] = text
                i = last + 1 if complete else nxt
                continue
            i += 1
            continue
        code, trailing = split_trailing(line)
        if trailing is not None and CLASS_START.match(code) and code.rstrip().endswith("{"):
            # struct Rect {  // what it is
            out[i] = document(code.rstrip(), escape(trailing.strip()))
            i += 1
            continue
        if trailing is not None and not trailing.startswith("/"):
            stripped = code.rstrip()
            if stripped.endswith((";", ",", "}")) and not stripped.lstrip().startswith("}") and \
                    not ACCESS.match(code) and not stripped.lstrip().startswith("#") or \
                    stripped.lstrip().startswith("#define"):
                declarators = split_declarators(code)
                if "{" in code and "}" in code:
                    # An enumeration or an inline body: the text goes before.
                    out[i] = document(code.rstrip(), escape(trailing.strip()))
                elif declarators:
                    # int a = 0, b = 0;  // text: each of them documented
                    indent = code[: len(code) - len(code.lstrip())]
                    out[i] = indent + " ".join(f"/** {escape(trailing.strip())} */ {d};" for d in declarators)
                else:
                    out[i] = f"{code}///<{escape(trailing)}"
                doc_of[i] = escape(trailing.strip())
                # Continuation lines below, indented to the comment.
                column = len(code)
                j = i + 1
                while j < n and COMMENT.match(lines[j]) and \
                        len(COMMENT.match(lines[j]).group(1)) >= column - 2 and \
                        len(COMMENT.match(lines[j]).group(1)) > len(code) - len(code.lstrip()):
                    out[j] = f"{COMMENT.match(lines[j]).group(1)}///<{escape(comment_text(lines[j]))}"
                    j += 1
                i = j
                continue
        elif trailing is None and is_declaration_line(line) and sets_what(line) and \
                i - 1 in doc_of and sets_what(line) == gets_what(lines[i - 1]):
            # A setter directly below its getter shares the getter's comment.
            out[i] = document(line, doc_of[i - 1])
        elif trailing is None and re.search(r"\boverride\b", code) and level[i] and \
                code.rstrip().endswith((";", "}")) and not (i > 0 and COMMENT.match(lines[i - 1])):
            out[i] = f"{line}  ///< @private"
        i += 1
    if open_group is not None:
        out[-1] += " /** @} */"
    return "\n".join(out)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        sys.stdout.write(filter_header(f.read()))


if __name__ == "__main__":
    main()
