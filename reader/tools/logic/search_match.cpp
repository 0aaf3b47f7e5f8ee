#include "search_match.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "book_text.h"
#include "text_encoding.h"

namespace {

// Windows-1256: fathatan, dammatan, kasratan, fatha, damma, kasra, shadda, sukun.
bool IsArabicMark(unsigned char c) {
    return c == 0xF0 || c == 0xF1 || c == 0xF2 || c == 0xF3 || c == 0xF5 || c == 0xF6 || c == 0xF8 || c == 0xFA;
}

// Alef with madda, with hamza above, with hamza below: plain alef.
unsigned char FoldAlef(unsigned char c) { return c == 0xC2 || c == 0xC3 || c == 0xC5 ? 0xC7 : c; }

unsigned char LowerAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? (unsigned char)(c - 'A' + 'a') : c; }

// The signs of the Uthmani text that Match nearest passes over.
const uint32_t kTatweel = 0x0640, kPlainAlef = 0x0627;
bool IsUthmaniSign(uint32_t c) {
    return c == kTatweel || (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED) ||
           (c >= 0x08F0 && c <= 0x08F2);
}
// Alef with madda, hamza above, hamza below, alef wasla.
bool IsAlefForm(uint32_t c) { return c == 0x0622 || c == 0x0623 || c == 0x0625 || c == 0x0671; }
// The pause signs that stand after a word of the Uthmani text as its punctuation.
bool IsPauseSign(uint32_t c) { return c >= 0x06D6 && c <= 0x06DC; }

bool SmartBefore(const char* line, const char* at) { return at == line || at[-1] == ' ' || at[-1] == ']'; }

bool SmartAfter(const char* after, bool utf8) {
    if (*after == 0 || strchr(" '?!.,;:", *after) != 0) return true;
    uint32_t c;
    return utf8 && DecodeUtf8(after, strlen(after), &c) > 0 && IsPauseSign(c);
}

bool Passes(const char* line, const char* at, int length, MatchSwitches s, bool utf8) {
    if (s.nearest) return true;
    const char* after = at + length;
    if (s.smart) return SmartBefore(line, at) && SmartAfter(after, utf8);
    return at != line && at[-1] == ' ' && *after == ' ';
}

// Each character as Match nearest compares it; 0 for the marks it skips.
struct NearestFolding {
    unsigned char to[256];
    NearestFolding() {
        for (int c = 0; c < 256; c++) to[c] = IsArabicMark((unsigned char)c) ? 0 : FoldAlef(LowerAscii((unsigned char)c));
    }
};

const unsigned char* Folding() {
    static const NearestFolding table;
    return table.to;
}

// The characters that can begin a match of a text in nearest form (a letter
// in both cases, the alef forms), for the C library's fast set search.
struct NearestStarts {
    char set[8];
    explicit NearestStarts(unsigned char first) {
        const unsigned char* fold = Folding();
        int n = 0;
        for (int c = 1; c < 256 && n < (int)sizeof set - 1; c++)
            if (fold[c] == first) set[n++] = (char)c;
        set[n] = 0;
    }
};

// Whether the line, compared in its nearest form, holds `text` (already in
// that form and not empty). The line is read in place: marks are skipped as
// they come.
bool HoldsNearest(const char* line, const char* text, const NearestStarts& starts) {
    const unsigned char* fold = Folding();
    const unsigned char* wanted = (const unsigned char*)text;
    for (const char* start = strpbrk(line, starts.set); start; start = strpbrk(start + 1, starts.set)) {
        const unsigned char* p = (const unsigned char*)start;
        const unsigned char* q = p + 1;
        const unsigned char* t = wanted + 1;
        for (; *t; q++, t++) {
            while (*q && fold[*q] == 0) q++;
            if (fold[*q] != *t) break;
        }
        if (!*t) return true;
    }
    return false;
}

// The UTF-8 nearest form appended to out; a byte that begins no character is
// kept as it is.
void AppendNearestUtf8(const char* text, std::string* out) {
    size_t left = strlen(text);
    while (left > 0) {
        uint32_t c;
        int length = DecodeUtf8(text, left, &c);
        if (length == 0) {
            *out += *text;
            length = 1;
        } else if (c < 0x80) {
            *out += (char)LowerAscii((unsigned char)c);
        } else if (!IsUthmaniSign(c)) {
            AppendUtf8(out, IsAlefForm(c) ? kPlainAlef : c);
        }
        text += length;
        left -= (size_t)length;
    }
}

bool EqualIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; a++, b++)
        if (LowerAscii((unsigned char)*a) != LowerAscii((unsigned char)*b)) return false;
    return *a == *b;
}

bool AnySwitch(MatchSwitches s) { return s.word || s.nearest || s.smart; }

// One search text under one set of switches, in one encoding, tried on lines.
class LineMatcher {
public:
    LineMatcher(const char* text, MatchSwitches switches, bool utf8)
        : switches_(switches), utf8_(utf8), starts_(0) {
        if (!text || !AnySwitch(switches)) return;
        if (!switches.nearest) {
            wanted_ = text;
        } else if (utf8) {
            wanted_ = NearestFormUtf8(text);
        } else {
            char folded[kHistoryEntrySize * 2];
            NearestForm(text, folded, sizeof folded);
            wanted_ = folded;
            starts_ = NearestStarts((unsigned char)folded[0]);
        }
    }
    bool Holds(const char* line) const {
        if (wanted_.empty() || !line || !line[0]) return false;
        if (switches_.nearest) {
            if (!utf8_) return HoldsNearest(line, wanted_.c_str(), starts_);
            folded_.clear();
            AppendNearestUtf8(line, &folded_);
            return folded_.find(wanted_) != std::string::npos;
        }
        // Both texts are whole characters, so an occurrence never starts or
        // ends inside a UTF-8 sequence.
        int length = (int)wanted_.size();
        for (const char* at = strstr(line, wanted_.c_str()); at; at = strstr(at + length, wanted_.c_str()))
            if (Passes(line, at, length, switches_, utf8_)) return true;
        return false;
    }

private:
    MatchSwitches switches_;
    bool utf8_;
    std::string wanted_;           // empty: nothing is found
    NearestStarts starts_;
    mutable std::string folded_;   // the line's UTF-8 nearest form
};

}  // namespace

int NearestForm(const char* text, char* out, int outSize) {
    const unsigned char* fold = Folding();
    int n = 0;
    for (const unsigned char* p = (const unsigned char*)text; *p && n < outSize - 1; p++)
        if (fold[*p]) out[n++] = (char)fold[*p];
    out[n] = 0;
    return n;
}

std::string NearestFormUtf8(const char* text) {
    std::string out;
    AppendNearestUtf8(text, &out);
    return out;
}

bool LineHolds(const char* line, const char* text, MatchSwitches switches, bool utf8) {
    return LineMatcher(text, switches, utf8).Holds(line);
}

int FindLines(const char* const* lines, int lineCount, const char* text, MatchSwitches switches, int* hits,
              bool utf8) {
    const LineMatcher matcher(text, switches, utf8);
    int count = 0;
    for (int i = 0; i < lineCount; i++)
        if (matcher.Holds(lines[i])) hits[count++] = i;
    return count;
}

int FindBookLines(const char* const texts[2], MatchSwitches switches, int* hits) {
    const LineMatcher matchers[2] = {LineMatcher(texts[0], switches, SlotUtf8[0] != 0),
                                     LineMatcher(texts[1], switches, SlotUtf8[1] != 0)};
    int count = 0;
    for (int i = 0; i < LineCount; i++)
        if (matchers[SlotOfLine(i)].Holds(LineStore[i])) hits[count++] = i;
    return count;
}

int AddToHistory(char history[kHistoryEntries][kHistoryEntrySize], const char* text, bool* rebuilt) {
    *rebuilt = false;
    for (int i = 0; i < kHistoryEntries; i++)
        if (history[i][0] && EqualIgnoringCase(history[i], text)) return i;
    memmove(history[1], history[0], (kHistoryEntries - 1) * kHistoryEntrySize);
    snprintf(history[0], kHistoryEntrySize, "%.*s", (int)Utf8FittingLength(text, kSearchTextMax), text);
    *rebuilt = true;
    return 0;
}

int StepHit(HitStep step, int current, int last) {
    switch (step) {
    case kHitFirst: return 0;
    case kHitLast: return last;
    case kHitMiddle: return last / 2;
    case kHitPrevious: return current > 0 ? current - 1 : 0;
    case kHitNext: return current < last ? current + 1 : last;
    }
    return 0;
}
