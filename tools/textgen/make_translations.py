#!/usr/bin/env python3
"""Builds the reader's translation files from the quran-json package.

Writes engtext.tx_ (English, Windows-1252), fratext.tx_ (French, Windows-1252)
and arabtext.tx_ (Arabic, Windows-1256) into the output folder: the plain
text first (CR LF lines), then SZDD-compressed with mscompress.

Characters that would collide with the file grammar are mapped here, at
generation time (see README.md, "Translation text"):
  - square brackets inside verse text become single guillemets  [x] -> ‹x›
    (a '[' + digit would start a verse label, a ']' ends one);
  - a hyphen inside verse text becomes an en dash (the reader drops '-');
  - '@' and '*' (chapter marks) must not occur in any body line;
  - Arabic Uthmani signs outside Windows-1256 are mapped to their plain
    spelling (alef wasla -> alef, small high khah -> sukun, alef + maddah ->
    alef with madda, ...) or dropped (pause and recitation signs).
"""
import argparse
import json
import os
import subprocess
import sys
import textwrap
import unicodedata

NOTICE = "NOTES: DO NOT CHANGE THIS FILE OR PROGRAM COULD BREAK DOWN"
TITLE = "@THE QURAN - "          # mark + title + " - ": exactly 13 columns
assert len(NOTICE) == 58 and len(TITLE) == 13

PACKAGE = "quran-json 3.1.2 (npm) by Risan Bagja Pradana"
LICENCE = "Creative Commons Attribution-ShareAlike 4.0"

LANGUAGES = {
    "eng": dict(source="quran_en.json", language="ENGLISH", codepage="cp1252",
                name="English", author="Saheeh International",
                refuge="I seek refuge in Allah from Satan, the expelled."),
    "fra": dict(source="quran_fr.json", language="FRENCH", codepage="cp1252",
                name="French", author="Muhammad Hamidullah",
                refuge="Je cherche refuge aupr\u00e8s d'Allah contre Satan le banni."),
    "arab": dict(source="quran.json", language="ARABIC", codepage="cp1256",
                 name="Arabic", author="Uthmani script, The Noble Qur'an Encyclopedia",
                 refuge="\u0623\u0639\u0648\u0630 \u0628\u0627\u0644\u0644\u0647 \u0645\u0646 "
                        "\u0627\u0644\u0634\u064a\u0637\u0627\u0646 \u0627\u0644\u0631\u062c\u064a\u0645"),
}

# Chapter 9 opens without the invocation; its heading line is the seeking of
# refuge that is recited there instead.
NO_INVOCATION_CHAPTER = 9

ARABIC_DROP = set(range(0x06D6, 0x06EE)) | {0x0670, 0x065C}
ARABIC_MAP = {0x06E1: "\u0652", 0x0671: "\u0627", 0x0657: "\u064F",
              0x0656: "\u0650", 0x065E: "\u064E", 0x2009: " "}
HAMZA_CARRIERS = {  # (base letter, sign) -> combined letter in Windows-1256
    ("\u0627", 0x0653): "\u0622", ("\u0627", 0x0654): "\u0623",
    ("\u0627", 0x0655): "\u0625", ("\u0648", 0x0654): "\u0624",
    ("\u064A", 0x0654): "\u0626",
}


def arabic_plain(text):
    """Uthmani text -> a Windows-1256 spelling of the same words."""
    out = []
    for ch in unicodedata.normalize("NFC", text):
        cp = ord(ch)
        if cp in (0x0653, 0x0654, 0x0655):
            # combine with the last base letter, skipping its vowel marks
            i = len(out) - 1
            while i >= 0 and unicodedata.category(out[i]) == "Mn":
                i -= 1
            if i >= 0 and (out[i], cp) in HAMZA_CARRIERS:
                out[i] = HAMZA_CARRIERS[(out[i], cp)]
            continue
        if cp in ARABIC_DROP:
            continue
        out.append(ARABIC_MAP.get(cp, ch))
    return " ".join("".join(out).split())


def verse_plain(text):
    """Latin verse text -> text that cannot be read as grammar."""
    text = unicodedata.normalize("NFC", text)
    text = text.replace("[", "\u2039").replace("]", "\u203A").replace("-", "\u2013")
    return " ".join(text.split())


def check_body_line(line, where):
    for bad in ("@", "*"):
        if bad in line:
            sys.exit(f"{where}: chapter mark '{bad}' inside the text: {line!r}")


def encode(text, codepage, where):
    try:
        return text.encode(codepage)
    except UnicodeEncodeError as e:
        sys.exit(f"{where}: character outside {codepage}: {e}")


def introduction(cfg):
    lines = [
        f"The Holy Qur'an in {cfg['name']}",
        "",
        "This file holds the whole text of the",
        f"Qur'an in {cfg['name']}: 114 chapters,",
        "each with its title, the invocation",
        "and its numbered verses [chapter.verse].",
        "",
        f"Text: {cfg['author']}.",
        "Taken from the package",
        "quran-json 3.1.2 (npm) by",
        "Risan Bagja Pradana.",
        "Licence: Creative Commons",
        "Attribution-ShareAlike 4.0.",
    ]
    if cfg["language"] == "ARABIC":
        lines[5] = "and its verses, one verse per line."
        lines.insert(8, "Uthmani signs that Windows-1256")
        lines.insert(9, "lacks are written plainly.")
    return lines


def build_lines(cfg, chapters):
    arabic = cfg["language"] == "ARABIC"
    lines = [NOTICE, TITLE + cfg["language"]] + introduction(cfg)
    invocation_source = chapters[0]["verses"][0]["text" if arabic else "translation"]
    invocation = arabic_plain(invocation_source) if arabic else " ".join(invocation_source.split())
    for ch in chapters:
        number = ch["id"]
        if arabic:
            lines.append(f"@{ch['name']} - {number} - {ch['total_verses']}")
        else:
            lines.append(f"@{ch['translation']} - {ch['transliteration']}")
        lines.append(cfg["refuge"] if number == NO_INVOCATION_CHAPTER else invocation)
        for v in ch["verses"]:
            where = f"{cfg['language']} {number}:{v['id']}"
            if arabic:
                body = f"{arabic_plain(v['text'])} [{number}.{v['id']}]"
                check_body_line(body, where)
                lines.append(body)
            else:
                body = f"[{number}.{v['id']}] {verse_plain(v['translation'])}"
                check_body_line(body, where)
                lines.extend(textwrap.wrap(body, width=76, break_on_hyphens=False,
                                           break_long_words=False))
    return lines


def write_translation(prefix, cfg, source_dir, out_dir):
    with open(os.path.join(source_dir, cfg["source"]), encoding="utf-8") as f:
        chapters = json.load(f)
    if len(chapters) != 114:
        sys.exit(f"{cfg['source']}: expected 114 chapters, found {len(chapters)}")
    lines = build_lines(cfg, chapters)
    data = b"".join(encode(l, cfg["codepage"], f"{prefix} line {i + 1}") + b"\r\n"
                    for i, l in enumerate(lines))
    plain = os.path.join(out_dir, f"{prefix}text.txt")
    packed = os.path.join(out_dir, f"{prefix}text.tx_")
    with open(plain, "wb") as f:
        f.write(data)
    subprocess.run(["mscompress", plain], check=True)   # writes <name>_ beside it
    os.replace(plain + "_", packed)
    # The last character of the expanded name ("t" of .txt) goes into the header.
    with open(packed, "r+b") as f:
        f.seek(9)
        f.write(b"t")
    return len(data), os.path.getsize(packed)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--source", required=True, help="quran-json dist folder")
    ap.add_argument("--out", required=True, help="output folder (qtext)")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for prefix, cfg in LANGUAGES.items():
        size, packed = write_translation(prefix, cfg, args.source, args.out)
        print(f"{prefix}text.tx_: {size} bytes of text, {packed} compressed")
        if packed < 200000:
            sys.exit(f"{prefix}text.tx_ is below the 200000-byte minimum")


if __name__ == "__main__":
    main()
