#!/usr/bin/env python3
"""Writes the licence file that goes beside a font in the program folder,
from the Debian package's copyright file: the copyright lines of the font
files and their licence text, as plain text with CRLF line ends.

A machine-readable copyright file (DEP-5) gives the paragraph of the files
named (its "Files:" patterns matched against --font) and the licence it
names, written out in full; any other copyright file is taken whole. Texts
given with --append (the GPL a licence refers to) follow."""
import argparse
import fnmatch
import sys


def paragraphs(text):
    """DEP-5 paragraphs as lists of (field, value lines)."""
    result, current, field = [], [], None
    for line in text.splitlines():
        if not line.strip():
            if current:
                result.append(current)
            current, field = [], None
        elif line[0] in " \t" and field is not None:
            # A continuation line: " ." stands for an empty line.
            body = line[1:]
            current[-1][1].append("" if body.strip() == "." else body)
        else:
            name, _, value = line.partition(":")
            field = name.strip()
            current.append((field, [value.strip()] if value.strip() else []))
    if current:
        result.append(current)
    return result


def field(paragraph, name):
    for key, lines in paragraph:
        if key.lower() == name.lower():
            return lines
    return None


def from_dep5(text, fonts):
    parts = paragraphs(text)
    files = None
    for p in parts:
        patterns = field(p, "Files")
        if patterns and all(any(fnmatch.fnmatch(f, pat) or pat == "*" for pat in " ".join(patterns).split())
                            for f in fonts):
            files = p
            break
    if files is None:
        sys.exit("licence_text: no Files paragraph covers %s" % ", ".join(fonts))
    licence = field(files, "License")
    name = licence[0]
    body = licence[1:]
    if not body:
        for p in parts:
            own = field(p, "License")
            if own and field(p, "Files") is None and own[0] == name and len(own) > 1:
                body = own[1:]
                break
    if not body:
        sys.exit("licence_text: no text for the licence %s" % name)
    out = ["Copyright: " + "\n           ".join(field(files, "Copyright") or [])]
    out += ["", "Licence: " + name, ""]
    out += body
    return "\n".join(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--copyright", required=True, help="the package's copyright file")
    ap.add_argument("--package", required=True, help="package name and version, for the heading")
    ap.add_argument("--font", action="append", required=True, help="a font file's name (repeatable)")
    ap.add_argument("--append", action="append", default=[], help="a text to add at the end (repeatable)")
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    with open(args.copyright, encoding="utf-8") as f:
        text = f.read()
    heading = "%s\nfrom the Debian package %s" % (", ".join(args.font), args.package)
    body = from_dep5(text, args.font) if text.startswith("Format:") else text.rstrip("\n")
    pieces = [heading, body]
    for extra in args.append:
        with open(extra, encoding="utf-8") as f:
            pieces.append("-" * 72 + "\n\n" + f.read().rstrip("\n"))
    result = "\n\n".join(pieces) + "\n"
    with open(args.out, "w", encoding="utf-8", newline="\r\n") as f:
        f.write(result)


if __name__ == "__main__":
    main()
