#!/usr/bin/env python3
"""Doxygen's input filter for the Markdown pages of the API reference.

    python3 markdown_pages.py PAGE[,PAGE...] FILE    (prints the filtered page)

PAGEs are the pages of the reference, relative to the repository's root. A
link to a page, a picture or a header stays a link; a link to any other
file of the repository (a play script, a form, a page left out) or to a
section by its GitHub-style anchor has no target in the reference and
becomes its text. Every line stays on its line.
"""

import os
import re
import sys

LINK = re.compile(r"(?<!!)\[([^\]]+)\]\(([^)\s]+)\)")


def main():
    pages = {os.path.normpath(p) for p in sys.argv[1].split(",")}
    path = sys.argv[2]
    root = os.path.dirname(os.path.abspath(__file__)) + "/../.."
    here = os.path.relpath(os.path.dirname(os.path.abspath(path)), os.path.abspath(root))

    def replace(m):
        text, target = m.group(1), m.group(2)
        if re.match(r"^[a-z]+:", target):
            return m.group(0)
        if target.startswith("#"):
            return text  # Doxygen names a page's sections its own way
        file = os.path.normpath(os.path.join(here, target.split("#")[0]))
        if file in pages or file.endswith(".h"):
            return m.group(0)
        return f"`{text}`" if text == target else text

    with open(path, encoding="utf-8") as f:
        sys.stdout.write(LINK.sub(replace, f.read()))


if __name__ == "__main__":
    main()
