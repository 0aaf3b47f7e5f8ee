#include "verse_lines.h"

#include "book_text.h"

namespace {

const int kWalkLimit = 400;  // no verse takes more display lines than this

// Reads "[chapter.verse]" at text.
bool ReadLabel(const char* text, int* chapter, int* verse) {
    if (text[0] != '[') return false;
    int i = 1, c = 0, v = 0, digits = 0;
    while (digits < 4 && text[i] >= '0' && text[i] <= '9') c = c * 10 + (text[i++] - '0'), digits++;
    if (digits < 1 || digits > 3 || text[i++] != '.') return false;
    digits = 0;
    while (digits < 4 && text[i] >= '0' && text[i] <= '9') v = v * 10 + (text[i++] - '0'), digits++;
    if (digits < 1 || digits > 3 || text[i] != ']') return false;
    if (c < 1 || c > kChapterCount || v < 1) return false;
    *chapter = c;
    *verse = v;
    return true;
}

// The first label (plain text) or the last (Arabic) of a line.
bool LabelOfLine(int line, bool last, int* chapter, int* verse) {
    const char* text = LineStore[line];
    if (!text) return false;
    bool found = false;
    for (const char* p = text; *p; p++)
        if (*p == '[' && ReadLabel(p, chapter, verse)) {
            found = true;
            if (!last) return true;
        }
    return found;
}

bool VerseLine(int line) { return line >= 0 && line < LineCount && LineTag[line] == kLineOrdinary; }

// The display line before or after `line` in the same slot's text: across a
// page end to that slot's next or previous page. -1 at the book's ends.
int Neighbour(int line, int step) {
    const int page = LinePage[line];
    const int next = line + step;
    if (next >= PageStart[page] && next < PageStart[page + 1]) return next;
    const int otherPage = page + step * (DoubleMode ? 2 : 1);
    if (otherPage < 0 || otherPage >= PageCount) return -1;
    if (PageStart[otherPage] >= PageStart[otherPage + 1]) return -1;
    return step > 0 ? PageStart[otherPage] : PageStart[otherPage + 1] - 1;
}

bool SpreadShows(int p, int chapter, int verse) {
    int c, v;
    // Slot 1's page of the spread; in single mode both pages are slot 1's.
    for (int side = 0; side < (DoubleMode ? 1 : 2); side++)
        for (int line = PageStart[p + side]; line < PageStart[p + side + 1]; line++)
            if (VerseOfLine(line, &c, &v) && c == chapter && v == verse) return true;
    return false;
}

}  // namespace

int VerseOfLine(int line, int* chapter, int* verse) {
    if (!LineStore || !VerseLine(line)) return 0;
    const bool arabic = ScriptKind[SlotOfLine(line)] == kScriptArabic;
    // A plain verse: its label is on this line or one before; an Arabic one:
    // on this line or one after.
    const int step = arabic ? 1 : -1;
    int at = line;
    for (int walked = 0; at >= 0 && VerseLine(at) && walked < kWalkLimit; walked++) {
        if (LabelOfLine(at, arabic, chapter, verse)) return 1;
        at = Neighbour(at, step);
    }
    return 0;
}

int SpreadOfVerse(int chapter, int verse) {
    if (!LineStore) return -1;
    // From the open spread on, as a recitation moves, then from the start.
    const int open = (CurrentPage & ~1) >= 2 ? CurrentPage & ~1 : 2;
    for (int p = open; p + 1 < PageCount; p += 2)
        if (SpreadShows(p, chapter, verse)) return p;
    for (int p = 2; p < open && p + 1 < PageCount; p += 2)
        if (SpreadShows(p, chapter, verse)) return p;
    return -1;
}

int VersesOfChapter(int chapter) {
    if (!LineStore || chapter < 1 || chapter > kChapterCount) return 0;
    int most = 0;
    const int end = chapter < kChapterCount ? ChapterStartLine[chapter] : LineCount;
    for (int line = ChapterStartLine[chapter - 1]; line >= 0 && line < end && line < LineCount; line++) {
        if (SlotOfLine(line) != 0 || !VerseLine(line)) continue;
        const char* text = LineStore[line];
        if (!text) continue;
        for (const char* p = text; *p; p++) {
            int c, v;
            if (*p == '[' && ReadLabel(p, &c, &v) && c == chapter && v > most) most = v;
        }
    }
    return most;
}
