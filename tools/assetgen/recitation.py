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
import wave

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
# Signs of the later chapters (not in chapter 1, whose file stays as it was):
# the small high meem of the iqlab is left to the voice's own nasal, the small
# waw and yeh of a lengthened vowel are read as the letters.
SMALL_HIGH_MEEM_ISOLATED = "\u06e2"
SMALL_WAW, WAW = "\u06e5", "\u0648"
SMALL_YEH, YEH = "\u06e6", "\u064a"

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
    t = t.replace(SMALL_HIGH_MEEM_ISOLATED, "").replace(SMALL_WAW, WAW).replace(SMALL_YEH, YEH)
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


# lame without a LAME information frame: the decoded sound begins with the
# encoder's delay (576 samples) and the decoder's (529), before the first
# sample of the wave it was given.
CODEC_DELAY_SAMPLES = 576 + 529
VERSE_LEAD_SECONDS = 0.2   # silence before a verse file's verse
VERSE_TAIL_SECONDS = 0.3   # and after it


def speak(espeak, verse, wav):
    subprocess.run([espeak, "-v", VOICE, "-s", str(SPEED), "-p", str(PITCH), "-b", "1",
                    "-w", wav, verse], check=True)


def wav_frames(path):
    with wave.open(path, "rb") as w:
        return w.getnframes(), w.getframerate()


def encode(sox, lame, inputs, lead, tail, tmp, out_path):
    """Joins the waves, resamples, sets the level, pads and encodes to out_path."""
    whole = os.path.join(tmp, "whole.wav")
    subprocess.run([sox, "-R", "-D", "-V1"] + inputs
                   + ["-r", str(RATE), "-c", "1", "-b", "16", whole,
                      "rate", "-v", str(RATE), "gain", "-n", "-1",
                      "pad", "%.3f" % lead, "%.3f" % tail], check=True)
    mp3 = os.path.join(tmp, "out.mp3")
    subprocess.run([lame, "--quiet", "-t", "-m", "m", "--cbr", "-b", str(BITRATE), "-q", "2",
                    "--resample", "44.1", whole, mp3], check=True)
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    tmp_out = out_path + ".tmp"
    shutil.copyfile(mp3, tmp_out)
    os.replace(tmp_out, out_path)


def write_text(path, text):
    tmp_out = path + ".tmp"
    with open(tmp_out, "w", newline="") as f:
        f.write(text)
    os.replace(tmp_out, path)


def make_fatiha(quran_json, out_path):
    """Writes the recitation of chapter 1 to out_path (an .mp3 file) and its
    verse timing file beside it (.vtm: one "verse start-in-ms" line a verse)."""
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
            speak(espeak, verse, wav)
            parts.append(wav)
        # espeak-ng writes 22050 Hz mono 16-bit; the pause is made to match
        gap = os.path.join(tmp, "gap.wav")
        subprocess.run([sox, "-R", "-D", "-V1", "-n", "-r", "22050", "-c", "1", "-b", "16", gap,
                        "trim", "0", "%.3f" % GAP_SECONDS], check=True)
        joined = []
        starts = []
        at = LEAD_SECONDS  # seconds into the padded wave
        for k, wav in enumerate(parts):
            if k:
                joined.append(gap)
                at += GAP_SECONDS
            joined.append(wav)
            starts.append(at)
            frames, rate = wav_frames(wav)
            at += frames / rate
        encode(sox, lame, joined, LEAD_SECONDS, TAIL_SECONDS, tmp, out_path)
    delay = CODEC_DELAY_SAMPLES / RATE
    lines = ["%d %d\r\n" % (k + 1, round((start + delay) * 1000)) for k, start in enumerate(starts)]
    write_text(os.path.splitext(out_path)[0] + ".vtm", "".join(lines))


def make_verse_files(quran_json, chapters, folder):
    """A reciter's folder for the tests: one MP3 a verse, "CCCVVV.mp3"."""
    espeak = tool("espeak-ng", "espeak-ng")
    sox = tool("sox", "sox")
    lame = tool("lame", "lame")
    os.makedirs(folder, exist_ok=True)
    for chapter in chapters:
        for k, text in enumerate(chapter_verses(quran_json, chapter)):
            with tempfile.TemporaryDirectory(prefix="vellora-verse-") as tmp:
                wav = os.path.join(tmp, "verse.wav")
                speak(espeak, spoken_verse(text), wav)
                encode(sox, lame, [wav], VERSE_LEAD_SECONDS, VERSE_TAIL_SECONDS, tmp,
                       os.path.join(folder, "%03d%03d.mp3" % (chapter, k + 1)))
