// A copy of every table of the loaded book, to compare two layouts of the
// same translations.
#pragma once
#include <gtest/gtest.h>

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

inline void ExpectSameBook(const BookSnapshot& a, const BookSnapshot& b) {
    ASSERT_EQ(a.pageCount, b.pageCount);
    ASSERT_EQ(a.lines.size(), b.lines.size());
    for (size_t i = 0; i < a.lines.size(); i++) {
        ASSERT_EQ(a.lines[i], b.lines[i]) << "line " << i;
        ASSERT_EQ(a.tags[i], b.tags[i]) << "LineTag of line " << i;
        ASSERT_EQ(a.pages[i], b.pages[i]) << "LinePage of line " << i;
        ASSERT_EQ(a.marks[i], b.marks[i]) << "VerseMarkEnd of line " << i;
    }
    ASSERT_EQ(a.starts, b.starts) << "PageStart";
    ASSERT_EQ(a.chapters, b.chapters) << "ChapterStartLine";
}
