// Two layouts of the same translations compared table by table.
#pragma once
#include <gtest/gtest.h>

#include "book_snapshot.h"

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
