// A copy of every table of the loaded book, to compare two layouts of the
// same translations.
#pragma once
#include <string>
#include <vector>

#include "book_text.h"

struct BookSnapshot {
    static BookSnapshot Take() {
        BookSnapshot b;
        b.pageCount = PageCount;
        b.lines.assign(LineStore, LineStore + LineCount);
        b.tags.assign(LineTag, LineTag + LineCount);
        b.pages.assign(LinePage, LinePage + LineCount);
        b.marks.assign(VerseMarkEnd, VerseMarkEnd + LineCount);
        b.starts.assign(PageStart, PageStart + kMaxPages + 1);
        b.chapters.assign(ChapterStartLine, ChapterStartLine + kChapterCount);
        return b;
    }
    int pageCount = 0;
    std::vector<std::string> lines;
    std::vector<int> tags, pages, starts, chapters;
    std::vector<unsigned char> marks;
};
