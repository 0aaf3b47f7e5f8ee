// The reader's place as chapter and verse, kept across a reload of the book.
#include "reading_position.h"
#include "book_text.h"

namespace {

// Reads "[chapter.verse]" at text; 1 when it is a label of chapter 1..115 and
// verse 1..299.
int ParseVerseLabel(const char* text, int* chapter, int* verse) {
    if (text[0] != '[') return 0;
    int i = 1, c = 0, digits = 0;
    while (i <= 8 && text[i] >= '0' && text[i] <= '9') {
        c = c * 10 + (text[i++] - '0');
        digits++;
    }
    if (digits < 1 || digits > 3 || text[i] != '.') return 0;
    i++;
    int v = 0;
    digits = 0;
    while (digits < 4 && text[i] >= '0' && text[i] <= '9') {
        v = v * 10 + (text[i++] - '0');
        digits++;
    }
    if (digits < 1 || digits > 3 || text[i] != ']') return 0;
    if (c < 1 || c > 115 || v < 1 || v > 299) return 0;
    *chapter = c;
    *verse = v;
    return 1;
}

// First label of a line that satisfies accept(chapter, verse).
template <typename Accept>
int FindLabelInLine(int line, Accept accept, int* chapter, int* verse) {
    const char* text = LineStore[line];
    if (!text) return 0;
    for (const char* p = text; *p; p++)
        if (*p == '[' && ParseVerseLabel(p, chapter, verse) && accept(*chapter, *verse)) return 1;
    return 0;
}

}  // namespace

int GetReadingPosition(void) {
    int p = CurrentPage & ~1;
    if (!LineStore || p < 0 || p + 2 > kMaxPages) return 0;
    int chapter, verse;
    for (int line = PageStart[p]; line < PageStart[p + 2] && line < LineCount; line++)
        if (FindLabelInLine(line, [](int, int) { return true; }, &chapter, &verse))
            return verse * 65536 + chapter;
    return 0;
}

int FindReadingPosition(int chapter, int verse) {
    if (!LineStore) return 0;
    int c, v;
    auto wanted = [chapter, verse](int lc, int lv) { return (lc == chapter && lv >= verse) || lc > chapter; };
    for (int line = PageStart[2]; line < LineCount; line++) {
        if (!FindLabelInLine(line, wanted, &c, &v)) continue;
        // The last spread counts too: PageCount is even and its last spread
        // starts at PageCount - 2.
        for (int p = 2; p <= PageCount - 2; p += 2)
            if (PageStart[p] <= line && line < PageStart[p + 2]) return p;
        return 0;
    }
    return 0;
}
