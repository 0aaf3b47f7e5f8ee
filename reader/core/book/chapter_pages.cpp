#include "chapter_pages.h"

#include "book_text.h"

int ChapterTitlePage(int chapter) {
    if (chapter < 0 || chapter >= kChapterCount) return 0;
    int line = ChapterStartLine[chapter];
    bool held = line >= 0 && line < LineCount;
    int tag = LineTag && held ? LineTag[line] : kLineOrdinary;
    if (tag < kLineOrdinary) return tag;
    return LinePage && held ? LinePage[line] : 0;
}

int ChapterOfPage(int page) {
    for (int c = 0; c < kChapterCount; c++) {
        int first = ChapterTitlePage(c);
        if (c == kChapterCount - 1) {
            if (first <= page) return c;
        } else if (first <= page && page < ChapterTitlePage(c + 1)) {
            return c;
        }
    }
    return 0;
}

int LastTextPage() {
    if (!LinePage || LineCount <= 0) return 0;
    return LinePage[LineCount - 1];
}
