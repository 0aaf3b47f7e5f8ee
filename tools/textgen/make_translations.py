#!/usr/bin/env python3
"""Builds the reader's translation files from the quran-json package.

Writes engtext.tx_ (English), fratext.tx_ (French), spatext.tx_ (Spanish),
indtext.tx_ (Indonesian), swetext.tx_ (Swedish), all Windows-1252,
turtext.tx_ (Turkish, Windows-1254), rustext.tx_ (Russian, Windows-1251) and
arabtext.tx_ (Arabic, Windows-1256) and uthmtext.tx_ (the exact Uthmani
Arabic, UTF-8) into the output folder: the plain text first (CR LF lines),
then SZDD-compressed with mscompress.

Characters that would collide with the file grammar are mapped here, at
generation time (see README.md, "Translation text"):
  - square brackets inside verse text become single guillemets  [x] -> ‹x›
    (a '[' + digit would start a verse label, a ']' ends one);
  - a hyphen inside verse text becomes an en dash (the reader drops '-');
  - '@' and '*' (chapter marks) must not occur in any body line;
  - in arabtext.tx_, Arabic Uthmani signs outside Windows-1256 are mapped to
    their plain spelling (ARABIC_MAP: the open nunation -> nunation, Uthmani
    sukun -> sukun, alef wasla -> alef; HAMZA_CARRIERS: alef + maddah -> alef
    with madda, ...) or dropped (ARABIC_DROP: superscript alef, pause and
    recitation signs); tests/text/check_arabic_text.py holds the rule;
  - uthmtext.tx_ is the source text; only the open nunation moves to
    Unicode's own code points (OPEN_TANWEEN);
  - Latin letters with a macron or a dot below (the Indonesian text's
    transliteration: a-macron, h-dot, t-dot, ...) that the code page lacks
    lose their mark.
Every file is checked before it is written: the 6236 verse labels in order,
the 114 chapter marks, and no character outside its code page.
"""
import argparse
import json
import os
import re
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
    "spa": dict(source="quran_es.json", language="SPANISH", codepage="cp1252",
                name="Spanish", author="Muhammad Isa Garc\u00eda",
                own_title="El Sagrado Cor\u00e1n, traducci\u00f3n de Muhammad Isa Garc\u00eda",
                refuge="Me refugio en Dios de Satan\u00e1s, el maldito."),
    "ind": dict(source="quran_id.json", language="INDONESIAN", codepage="cp1252",
                name="Indonesian", author="Indonesian Ministry of Religious Affairs",
                own_title="Al-Qur'an dan Terjemahannya, Kementerian Agama RI",
                refuge="Aku berlindung kepada Allah dari setan yang terkutuk."),
    "swe": dict(source="quran_sv.json", language="SWEDISH", codepage="cp1252",
                name="Swedish", author="Knut Bernstr\u00f6m",
                own_title="Koranens budskap, \u00f6vers\u00e4ttning av Knut Bernstr\u00f6m",
                refuge="Jag s\u00f6ker skydd hos Gud mot Satan, den f\u00f6rbannade."),
    "tur": dict(source="quran_tr.json", language="TURKISH", codepage="cp1254",
                name="Turkish", author="Turkish Directorate of Religious Affairs",
                own_title="Kur'an-\u0131 Kerim Meali, Diyanet \u0130\u015fleri Ba\u015fkanl\u0131\u011f\u0131",
                refuge="Kovulmu\u015f \u015feytandan Allah'a s\u0131\u011f\u0131n\u0131r\u0131m."),
    "rus": dict(source="quran_ru.json", language="RUSSIAN", codepage="cp1251",
                name="Russian", author="Elmir Kuliev",
                own_title="\u0421\u0432\u044f\u0449\u0435\u043d\u043d\u044b\u0439 \u041a\u043e\u0440\u0430\u043d, "
                          "\u043f\u0435\u0440\u0435\u0432\u043e\u0434 \u042d. \u041a\u0443\u043b\u0438\u0435\u0432\u0430",
                refuge="\u041f\u0440\u0438\u0431\u0435\u0433\u0430\u044e \u043a \u0437\u0430\u0449\u0438\u0442\u0435 "
                       "\u0410\u043b\u043b\u0430\u0445\u0430 \u043e\u0442 \u043f\u0440\u043e\u043a\u043b\u044f\u0442\u043e\u0433\u043e "
                       "\u0441\u0430\u0442\u0430\u043d\u044b."),
    "arab": dict(source="quran.json", language="ARABIC", codepage="cp1256",
                 name="Arabic", author="Uthmani script, The Noble Qur'an Encyclopedia",
                 refuge="\u0623\u0639\u0648\u0630 \u0628\u0627\u0644\u0644\u0647 \u0645\u0646 "
                        "\u0627\u0644\u0634\u064a\u0637\u0627\u0646 \u0627\u0644\u0631\u062c\u064a\u0645"),
    # The exact Uthmani text, UTF-8: the byte-order mark before the notice
    # tells the reader, and makes readers that know only code pages refuse it.
    "uthm": dict(source="quran.json", language="ARABIC", codepage="utf-8",
                 name="Arabic", author="Uthmani script, The Noble Qur'an Encyclopedia",
                 refuge="\u0623\u0639\u0648\u0630 \u0628\u0627\u0644\u0644\u0647 \u0645\u0646 "
                        "\u0627\u0644\u0634\u064a\u0637\u0627\u0646 \u0627\u0644\u0631\u062c\u064a\u0645"),
}
UTF8_MARK = "\ufeff"   # the byte-order mark, EF BB BF

LABEL = re.compile(r"\[(\d+)\.(\d+)\]")
VERSE_COUNTS = []   # of each chapter, from the Arabic text

# Chapter 9 opens without the invocation; its heading line is the seeking of
# refuge that is recited there instead.
NO_INVOCATION_CHAPTER = 9

# Windows-1256 spelling of the Uthmani signs (README.md, "Arabic text"). The
# mapping is looked up before the drop: U+06E1 lies in the dropped range.
ARABIC_MAP = {
    0x06E1: "\u0652",   # Uthmani sukun (small high dotless head of khah) -> sukun
    0x0671: "\u0627",   # alef wasla -> alef
    0x0657: "\u064B",   # open fathatan (written as inverted damma) -> fathatan
    0x065E: "\u064C",   # open dammatan (written as fatha with two dots) -> dammatan
    0x0656: "\u064D",   # open kasratan (written as subscript alef) -> kasratan
    0x2009: " ",        # thin space -> space
}
# Signs the code page cannot hold: superscript alef, the small high and low
# signs (pause marks, small waw and yeh, iqlab meem, ...), the dot below.
ARABIC_DROP = set(range(0x06D6, 0x06EE)) | {0x0670, 0x065C}
HAMZA_CARRIERS = {  # (base letter, sign) -> combined letter in Windows-1256
    ("\u0627", 0x0653): "\u0622", ("\u0627", 0x0654): "\u0623",
    ("\u0627", 0x0655): "\u0625", ("\u0648", 0x0654): "\u0624",
    ("\u064A", 0x0654): "\u0626",
}
HAMZA = "\u0621"
MADDAH, HAMZA_ABOVE, HAMZA_BELOW = 0x0653, 0x0654, 0x0655

# The one step between the source and the Unicode file: quran-json writes the
# open (unassimilated) nunation with look-alike marks; Unicode has its own
# code points for them, which the shipped font draws.
OPEN_TANWEEN = {0x0657: "\u08F0", 0x065E: "\u08F1", 0x0656: "\u08F2"}


def arabic_plain(text):
    """Uthmani text -> a Windows-1256 spelling of the same words."""
    out = []
    for ch in unicodedata.normalize("NFC", text):
        cp = ord(ch)
        if cp in (MADDAH, HAMZA_ABOVE, HAMZA_BELOW):
            # combine with the last base letter, skipping its vowel marks
            i = len(out) - 1
            while i >= 0 and unicodedata.category(out[i]) == "Mn":
                i -= 1
            if i >= 0 and (out[i], cp) in HAMZA_CARRIERS:
                out[i] = HAMZA_CARRIERS[(out[i], cp)]
            elif cp != MADDAH:
                # A hamza on a seat the code page lacks (tatweel, yeh below)
                # is still a letter: the hamza alone, right after its seat,
                # so that the vowel written on it follows it.
                out.insert(i + 1, HAMZA)
            continue
        if cp in ARABIC_MAP:
            out.append(ARABIC_MAP[cp])
        elif cp not in ARABIC_DROP:
            out.append(ch)
    return " ".join("".join(out).split())


def arabic_exact(text):
    """Uthmani text -> the Unicode file's text: the source with the open
    nunation at its own code points, nothing else changed."""
    return "".join(OPEN_TANWEEN.get(ord(ch), ch) for ch in text)


def fold_to_codepage(text, codepage):
    """Drops the marks of letters the code page lacks (a-macron -> a)."""
    out = []
    for ch in text:
        try:
            ch.encode(codepage)
            out.append(ch)
        except UnicodeEncodeError:
            out.append("".join(c for c in unicodedata.normalize("NFD", ch)
                               if not unicodedata.combining(c)))
    return "".join(out)


def verse_plain(text, codepage):
    """Latin or Cyrillic verse text -> text that cannot be read as grammar."""
    text = fold_to_codepage(unicodedata.normalize("NFC", text), codepage)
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
        cfg.get("own_title", f"The Holy Qur'an in {cfg['name']}"),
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
        if cfg["codepage"] == "utf-8":
            lines.insert(8, "The Uthmani text exactly, in UTF-8;")
            lines.insert(9, "the open nunation at U+08F0-U+08F2.")
        else:
            lines.insert(8, "Uthmani signs that Windows-1256")
            lines.insert(9, "lacks are written plainly.")
    return lines


def build_lines(cfg, chapters):
    arabic = cfg["language"] == "ARABIC"
    spell = arabic_exact if cfg["codepage"] == "utf-8" else arabic_plain
    notice = UTF8_MARK + NOTICE if cfg["codepage"] == "utf-8" else NOTICE
    lines = [notice, TITLE + cfg["language"]] + introduction(cfg)
    invocation_source = chapters[0]["verses"][0]["text" if arabic else "translation"]
    invocation = (spell(invocation_source) if arabic
                  else fold_to_codepage(" ".join(invocation_source.split()), cfg["codepage"]))
    for ch in chapters:
        number = ch["id"]
        if arabic:
            lines.append(f"@{ch['name']} - {number} - {ch['total_verses']}")
        else:
            title = fold_to_codepage(unicodedata.normalize("NFC", ch["translation"]), cfg["codepage"])
            lines.append(f"@{title} - {ch['transliteration']}")
        lines.append(cfg["refuge"] if number == NO_INVOCATION_CHAPTER else invocation)
        for v in ch["verses"]:
            where = f"{cfg['language']} {number}:{v['id']}"
            if arabic:
                body = f"{spell(v['text'])} [{number}.{v['id']}]"
                check_body_line(body, where)
                lines.append(body)
            else:
                body = f"[{number}.{v['id']}] {verse_plain(v['translation'], cfg['codepage'])}"
                check_body_line(body, where)
                lines.extend(textwrap.wrap(body, width=76, break_on_hyphens=False,
                                           break_long_words=False))
    return lines


def check_grammar(lines, cfg, prefix):
    """The file as the reader will read it: 114 chapter marks, and the 6236
    verse labels (or, in Arabic, verse lines) in order."""
    marks = [i for i, l in enumerate(lines) if l.startswith("@")]
    if len(marks) != 115:   # the title line and 114 chapters
        sys.exit(f"{prefix}: {len(marks) - 1} chapter marks, expected 114")
    if any("@" in l[1:] or "*" in l for l in lines[2:]):
        sys.exit(f"{prefix}: a chapter mark inside a line")
    labels = []
    for l in lines[marks[1]:]:
        for m in LABEL.finditer(l):
            labels.append((int(m.group(1)), int(m.group(2))))
    expected = [(c, v) for c, count in enumerate(VERSE_COUNTS, 1) for v in range(1, count + 1)]
    if labels != expected:
        first = next((i for i, (a, b) in enumerate(zip(labels, expected)) if a != b), min(len(labels), len(expected)))
        sys.exit(f"{prefix}: {len(labels)} verse labels, first out of order at {first}")


def write_translation(prefix, cfg, source_dir, out_dir):
    with open(os.path.join(source_dir, cfg["source"]), encoding="utf-8") as f:
        chapters = json.load(f)
    if len(chapters) != 114:
        sys.exit(f"{cfg['source']}: expected 114 chapters, found {len(chapters)}")
    if [len(ch["verses"]) for ch in chapters] != VERSE_COUNTS:
        sys.exit(f"{cfg['source']}: the verse counts differ from the Arabic text's")
    lines = build_lines(cfg, chapters)
    check_grammar(lines, cfg, prefix)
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
    global VERSE_COUNTS
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--source", required=True, help="quran-json dist folder")
    ap.add_argument("--out", required=True, help="output folder (qtext)")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.source, "quran.json"), encoding="utf-8") as f:
        VERSE_COUNTS = [ch["total_verses"] for ch in json.load(f)]
    if len(VERSE_COUNTS) != 114 or sum(VERSE_COUNTS) != 6236:
        sys.exit("quran.json: expected 114 chapters and 6236 verses")
    for prefix, cfg in LANGUAGES.items():
        size, packed = write_translation(prefix, cfg, args.source, args.out)
        print(f"{prefix}text.tx_: {size} bytes of text, {packed} compressed")
        if packed < 200000:
            sys.exit(f"{prefix}text.tx_ is below the 200000-byte minimum")


if __name__ == "__main__":
    main()
