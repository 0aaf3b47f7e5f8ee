#!/usr/bin/env python3
"""Compares the shipped Arabic files with the quran-json source, every verse,
code point by code point.

uthmtext.tx_ (UTF-8) must be the source itself but for one step: the open
nunation at Unicode's own code points (U+0657 -> U+08F0, U+065E -> U+08F1,
U+0656 -> U+08F2).

arabtext.tx_ (Windows-1256) cannot hold every Uthmani sign. SPELLING below says,
for every code point of the source, what the code-page file holds in its place;
a code point that is not in the table fails the check, so a new sign in the
source is noticed. Every verse is checked twice:
  - letter by letter: the base letters of source and file, marks set aside,
    are the same sequence once the hamza seats are combined;
  - mark by mark: each mark of the file occurs as often as the source's marks
    that become it.

usage: check_arabic_text.py SOURCE_DIST_DIR QTEXT_DIR
"""
import json
import os
import subprocess
import sys
import tempfile
import unicodedata

KEEP, DROP = "keep", "drop"
LETTERS = [chr(c) for c in range(0x0621, 0x063B)] + [chr(c) for c in range(0x0641, 0x064B)] + ["\u0640", " "]

SPELLING = {c: KEEP for c in LETTERS}
SPELLING.update({
    # vowels, nunation, shadda, sukun: the code page has them
    "\u064B": KEEP, "\u064C": KEEP, "\u064D": KEEP, "\u064E": KEEP, "\u064F": KEEP,
    "\u0650": KEEP, "\u0651": KEEP, "\u0652": KEEP,
    # the open nunation: the code page's nunation
    "\u0657": "\u064B",   # open -an
    "\u065E": "\u064C",   # open -un
    "\u0656": "\u064D",   # open -in
    "\u06E1": "\u0652",   # Uthmani sukun
    "\u0671": "\u0627",   # alef wasla -> alef
    "\u2009": " ",        # thin space
    # hamza and maddah signs: joined with their seat (see SEATS), or a hamza
    # letter where the code page has no such seat; a maddah without a seat is dropped
    "\u0653": "seat", "\u0654": "seat", "\u0655": "seat",
    # what the code page cannot hold
    "\u0670": DROP,       # superscript alef
    "\u065C": DROP,       # dot below
})
for c in range(0x06D6, 0x06EE):   # pause, recitation and small letter signs
    SPELLING.setdefault(chr(c), DROP)
SEATS = {("\u0627", "\u0653"): "\u0622", ("\u0627", "\u0654"): "\u0623", ("\u0627", "\u0655"): "\u0625",
         ("\u0648", "\u0654"): "\u0624", ("\u064A", "\u0654"): "\u0626"}
OPEN_TANWEEN = {"\u0657": "\u08F0", "\u065E": "\u08F1", "\u0656": "\u08F2"}


def expand(packed, folder):
    out = os.path.join(folder, os.path.basename(packed) + ".txt")
    subprocess.run(["msexpand"], stdin=open(packed, "rb"), stdout=open(out, "wb"), check=True)
    return open(out, "rb").read()


def verse_lines(data, encoding):
    """{(chapter, verse): text} from a file's verse lines 'text [c.v]'."""
    text = data.decode(encoding)
    verses = {}
    for line in text.split("\r\n"):
        if line.endswith("]") and " [" in line:
            body, label = line.rsplit(" [", 1)
            c, v = label[:-1].split(".")
            verses[(int(c), int(v))] = body
    return verses


def is_mark(ch):
    return unicodedata.category(ch) == "Mn"


def base_letters(source):
    """The letters the code-page file must show, in order."""
    out = []
    for ch in unicodedata.normalize("NFC", source):
        rule = SPELLING[ch]
        if rule == "seat":
            base = out[-1] if out else None
            if (base, ch) in SEATS:
                out[-1] = SEATS[(base, ch)]
            elif ch != "\u0653":
                out.append("\u0621")
        elif rule == KEEP and not is_mark(ch):
            out.append(ch)
        elif rule not in (KEEP, DROP) and not is_mark(rule):
            out.append(rule)
    return " ".join("".join(out).split())


def mark_counts(source):
    counts = {}
    for ch in unicodedata.normalize("NFC", source):
        rule = SPELLING[ch]
        into = ch if rule == KEEP else rule
        if into not in (DROP, "seat") and is_mark(into):
            counts[into] = counts.get(into, 0) + 1
    return counts


def main():
    source_dir, qtext = sys.argv[1], sys.argv[2]
    chapters = json.load(open(os.path.join(source_dir, "quran.json"), encoding="utf-8"))
    source = {(ch["id"], v["id"]): v["text"] for ch in chapters for v in ch["verses"]}
    unknown = {ch for t in source.values() for ch in t} - set(SPELLING)
    failures = [f"source code points without a rule: {sorted(hex(ord(c)) for c in unknown)}"] if unknown else []
    with tempfile.TemporaryDirectory() as folder:
        exact = expand(os.path.join(qtext, "uthmtext.tx_"), folder)
        plain = expand(os.path.join(qtext, "arabtext.tx_"), folder)
    if not exact.startswith(b"\xef\xbb\xbfNOTES: "):
        failures.append("uthmtext.tx_ does not begin with the byte-order mark and the notice")
    exact_verses, plain_verses = verse_lines(exact[3:], "utf-8"), verse_lines(plain, "cp1256")
    for name, verses in (("uthmtext.tx_", exact_verses), ("arabtext.tx_", plain_verses)):
        if sorted(verses) != sorted(source):
            failures.append(f"{name}: {len(verses)} verses, the source has {len(source)}")
    checked = 0
    for key, text in sorted(source.items()):
        where = "%d:%d" % key
        want = "".join(OPEN_TANWEEN.get(ch, ch) for ch in text)
        got = exact_verses.get(key)
        if got != want:
            at = next((i for i, (a, b) in enumerate(zip(got or "", want)) if a != b), None)
            failures.append(f"uthmtext.tx_ {where}: differs from the source at code point {at}")
        got = plain_verses.get(key, "")
        letters = "".join(ch for ch in got if not is_mark(ch))
        if " ".join(letters.split()) != base_letters(text):
            failures.append(f"arabtext.tx_ {where}: letters differ: {letters!r} vs {base_letters(text)!r}")
        got_marks = {}
        for ch in got:
            if is_mark(ch):
                got_marks[ch] = got_marks.get(ch, 0) + 1
        if got_marks != mark_counts(text):
            failures.append(f"arabtext.tx_ {where}: marks {got_marks} vs {mark_counts(text)}")
        checked += 1
    for f in failures[:20]:
        print("FAIL", f)
    print(f"{checked} verses checked in both files, {len(failures)} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
