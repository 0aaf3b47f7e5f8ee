"""The recitation of chapter 1 that the shipped sound list names: sound/fatiha.mp3.

The Arabic text of the seven verses comes from the quran-json package that
tools/textgen installs (dist/quran.json). espeak-ng's Arabic voice ("ar")
speaks each verse; sox joins the verses with pauses, resamples to 44.1 kHz and
sets the level; lame encodes constant-bitrate MPEG-1 Layer III, 64 kbit/s,
mono, without the VBR/LAME information frame and without ID3 tags, so the
file is nothing but audio frames.

The text is written in the Uthmani script, whose signs espeak-ng does not all
know; before speaking it is brought into the plain vowelled spelling that the
voice reads (see spoken_verse), and anything the voice would spell out letter
by letter stops the build instead.

espeak-ng, sox (rate and gain, without dither) and lame are deterministic:
with the same Debian packages the file is the same, byte for byte, on every run.
"""

import json
import os
import shutil
import subprocess
import tempfile

VOICE = "ar"
SPEED = 105          # words per minute: slower than speech, as a recitation is
PITCH = 40           # 0..99, 50 is the voice's own
RATE = 44100
BITRATE = 64         # kbit/s, constant
LEAD_SECONDS = 0.4   # silence before the first verse
GAP_SECONDS = 1.0    # pause between verses
TAIL_SECONDS = 0.6   # silence after the last verse

# Uthmani signs and what the voice reads instead.
SMALL_HIGH_DOTLESS_HEAD_OF_KHAH = "\u06e1"   # the Uthmani sukun
SUKUN = "\u0652"
ALEF = "\u0627"
MADDAH_ABOVE = "\u0653"                      # on an alef after a fatha: a long a, not a hamza
ALEF_WASLA = "\u0671"
ALEF_HAMZA_ABOVE = "\u0623"
ALEF_HAMZA_BELOW = "\u0625"
FATHA, DAMMA, KASRA = "\u064e", "\u064f", "\u0650"
LAM = "\u0644"

# What the voice reads as Arabic: the letters hamza to yeh, the vowel signs
# and shadda (fathatan to sukun), the superscript alef and spaces.
SPOKEN = set(chr(c) for c in range(0x0621, 0x064B)) | set(chr(c) for c in range(0x064B, 0x0653)) | {"\u0670", " "}


def vowel_of_letter(text, n):
    """The short vowel on letter n (from 0) of the text, or None."""
    letter = -1
    for k, ch in enumerate(text):
        if "\u0621" <= ch <= "\u064a" or ch == ALEF_WASLA:
            letter += 1
        elif letter == n and ch in (FATHA, DAMMA, KASRA):
            return ch
        elif letter > n:
            break
    return None


def spoken_verse(text):
    """The verse as the voice should read it when recited on its own."""
    t = text.replace(SMALL_HIGH_DOTLESS_HEAD_OF_KHAH, SUKUN)
    t = t.replace(ALEF + MADDAH_ABOVE, ALEF)
    # A verse that starts with the connecting alef starts with its vowel:
    # "a" in the article, otherwise "u" before a damma and "i" elsewhere.
    if t.startswith(ALEF_WASLA):
        rest = t[1:]
        if rest.startswith(LAM):
            t = ALEF_HAMZA_ABOVE + FATHA + rest
        elif vowel_of_letter(rest, 1) == DAMMA:
            t = ALEF_HAMZA_ABOVE + DAMMA + rest
        else:
            t = ALEF_HAMZA_BELOW + KASRA + rest
    # A verse ends in the pause form: its last short vowel is not said.
    t = t.rstrip()
    if t and t[-1] in (FATHA, DAMMA, KASRA):
        t = t[:-1]
    # Connecting alefs inside the verse are read as the voice reads them
    # (silent after a vowel).
    unknown = sorted(set(ch for ch in t if ch not in SPOKEN and ch != ALEF_WASLA))
    if unknown:
        raise SystemExit("recitation: the voice cannot read %s in %r"
                         % (", ".join("U+%04X" % ord(ch) for ch in unknown), text))
    return t


def chapter_verses(quran_json, chapter):
    with open(quran_json, encoding="utf-8") as f:
        book = json.load(f)
    for c in book:
        if c.get("id") == chapter:
            return [v["text"] for v in c["verses"]]
    raise SystemExit("recitation: chapter %d is not in %s" % (chapter, quran_json))


def tool(name, package):
    exe = shutil.which(name)
    if not exe:
        raise SystemExit("recitation: %s is missing (package %s)" % (name, package))
    return exe


def make_fatiha(quran_json, out_path):
    """Writes the recitation of chapter 1 to out_path (an .mp3 file)."""
    espeak = tool("espeak-ng", "espeak-ng")
    sox = tool("sox", "sox")
    lame = tool("lame", "lame")
    verses = [spoken_verse(v) for v in chapter_verses(quran_json, 1)]
    if len(verses) != 7:
        raise SystemExit("recitation: chapter 1 has %d verses, expected 7" % len(verses))
    with tempfile.TemporaryDirectory(prefix="vellora-recitation-") as tmp:
        parts = []
        for k, verse in enumerate(verses):
            wav = os.path.join(tmp, "verse%d.wav" % (k + 1))
            subprocess.run([espeak, "-v", VOICE, "-s", str(SPEED), "-p", str(PITCH), "-b", "1",
                            "-w", wav, verse], check=True)
            parts.append(wav)
        # espeak-ng writes 22050 Hz mono 16-bit; the pause is made to match
        gap = os.path.join(tmp, "gap.wav")
        subprocess.run([sox, "-R", "-D", "-V1", "-n", "-r", "22050", "-c", "1", "-b", "16", gap,
                        "trim", "0", "%.3f" % GAP_SECONDS], check=True)
        joined = []
        for k, wav in enumerate(parts):
            if k:
                joined.append(gap)
            joined.append(wav)
        whole = os.path.join(tmp, "fatiha.wav")
        subprocess.run([sox, "-R", "-D", "-V1"] + joined
                       + ["-r", str(RATE), "-c", "1", "-b", "16", whole,
                          "rate", "-v", str(RATE), "gain", "-n", "-1",
                          "pad", "%.3f" % LEAD_SECONDS, "%.3f" % TAIL_SECONDS], check=True)
        mp3 = os.path.join(tmp, "fatiha.mp3")
        subprocess.run([lame, "--quiet", "-t", "-m", "m", "--cbr", "-b", str(BITRATE), "-q", "2",
                        "--resample", "44.1", whole, mp3], check=True)
        os.makedirs(os.path.dirname(out_path), exist_ok=True)
        tmp_out = out_path + ".tmp"
        shutil.copyfile(mp3, tmp_out)
        os.replace(tmp_out, out_path)
