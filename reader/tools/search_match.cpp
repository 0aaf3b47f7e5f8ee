#include "search_match.h"

#include <stdio.h>
#include <string.h>

namespace {

// Windows-1256: fathatan, dammatan, kasratan, fatha, damma, kasra, shadda, sukun.
bool IsArabicMark(unsigned char c) {
    return c == 0xF0 || c == 0xF1 || c == 0xF2 || c == 0xF3 || c == 0xF5 || c == 0xF6 || c == 0xF8 || c == 0xFA;
}

// Alef with madda, with hamza above, with hamza below: plain alef.
unsigned char FoldAlef(unsigned char c) { return c == 0xC2 || c == 0xC3 || c == 0xC5 ? 0xC7 : c; }

unsigned char LowerAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? (unsigned char)(c - 'A' + 'a') : c; }

bool SmartBefore(const char* line, const char* at) { return at == line || at[-1] == ' ' || at[-1] == ']'; }

bool SmartAfter(char c) { return c == 0 || strchr(" '?!.,;:", c) != 0; }

bool Passes(const char* line, const char* at, int length, MatchSwitches s) {
    if (s.nearest) return true;
    char after = at[length];
    if (s.smart) return SmartBefore(line, at) && SmartAfter(after);
    return at != line && at[-1] == ' ' && after == ' ';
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

bool EqualIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; a++, b++)
        if (LowerAscii((unsigned char)*a) != LowerAscii((unsigned char)*b)) return false;
    return *a == *b;
}

}  // namespace

int NearestForm(const char* text, char* out, int outSize) {
    const unsigned char* fold = Folding();
    int n = 0;
    for (const unsigned char* p = (const unsigned char*)text; *p && n < outSize - 1; p++)
        if (fold[*p]) out[n++] = (char)fold[*p];
    out[n] = 0;
    return n;
}

bool LineHolds(const char* line, const char* text, MatchSwitches switches) {
    if (!switches.word && !switches.nearest && !switches.smart) return false;
    if (switches.nearest) {
        char wanted[kHistoryEntrySize * 2];
        return NearestForm(text, wanted, sizeof wanted) > 0 &&
               HoldsNearest(line, wanted, NearestStarts((unsigned char)wanted[0]));
    }
    int length = (int)strlen(text);
    if (length == 0) return false;
    for (const char* at = strstr(line, text); at; at = strstr(at + length, text))
        if (Passes(line, at, length, switches)) return true;
    return false;
}

int FindLines(const char* const* lines, int lineCount, const char* text, MatchSwitches switches, int* hits) {
    if (!switches.word && !switches.nearest && !switches.smart) return 0;
    char wanted[kHistoryEntrySize * 2];
    if (switches.nearest) NearestForm(text, wanted, sizeof wanted);
    else snprintf(wanted, sizeof wanted, "%s", text);
    if (!wanted[0]) return 0;
    const NearestStarts starts((unsigned char)wanted[0]);
    int count = 0;
    for (int i = 0; i < lineCount; i++) {
        const char* line = lines[i];
        if (!line || !line[0]) continue;
        if (switches.nearest ? HoldsNearest(line, wanted, starts) : LineHolds(line, wanted, switches)) hits[count++] = i;
    }
    return count;
}

int AddToHistory(char history[kHistoryEntries][kHistoryEntrySize], const char* text, bool* rebuilt) {
    *rebuilt = false;
    for (int i = 0; i < kHistoryEntries; i++)
        if (history[i][0] && EqualIgnoringCase(history[i], text)) return i;
    memmove(history[1], history[0], (kHistoryEntries - 1) * kHistoryEntrySize);
    snprintf(history[0], kHistoryEntrySize, "%.*s", kSearchTextMax, text);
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
