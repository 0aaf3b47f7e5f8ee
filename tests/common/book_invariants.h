// Checks that every load must satisfy, shared by the native and Windows tests.
#pragma once
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include "book_surface.h"
#include "book_text.h"

inline void ExpectPageTableSound() {
    ASSERT_EQ(PageCount % 2, 0);
    ASSERT_GE(PageCount, 4);
    ASSERT_LE(PageCount, kMaxPages);
    EXPECT_EQ(PageStart[0], 1);
    EXPECT_EQ(PageStart[1], 0);
    for (int p = 1; p <= 11999; p++) {
        ASSERT_GE(PageStart[p], 0) << "page " << p;
        ASSERT_LE(PageStart[p], LineCount) << "page " << p;
        if (p > 1) {
            ASSERT_GE(PageStart[p], PageStart[p - 1]) << "page " << p;
        }
    }
    for (int line = 0; line < LineCount; line++) {
        ASSERT_NE(LineStore[line], nullptr) << "line " << line;
        ASSERT_LE(strlen(LineStore[line]), (size_t)kMaxLineChars) << "line " << line;
        int page = LinePage[line];
        ASSERT_TRUE(PageStart[page] <= line && line < PageStart[page + 1])
            << "line " << line << " says page " << page;
    }
}

// Every chapter starts with a title line that names its own page.
inline void ExpectChapterStarts(int chapters = kChapterCount) {
    for (int c = 0; c < chapters; c++) {
        int line = ChapterStartLine[c];
        ASSERT_LT(line, LineCount) << "chapter " << c + 1;
        EXPECT_EQ(LineTag[line], LinePage[line]) << "chapter " << c + 1;
        EXPECT_EQ(LineTag[line + 1], kLineSubtitle) << "chapter " << c + 1;
        EXPECT_EQ(PageStart[LinePage[line]], line) << "chapter " << c + 1 << " title opens its page";
        if (c > 0) {
            EXPECT_GT(line, ChapterStartLine[c - 1]);
        }
    }
}

inline void ExpectSingleModeOpening(int introductionLines) {
    EXPECT_EQ(PageStart[2] - PageStart[1], introductionLines);
    EXPECT_EQ(LineTag[0], 1);
    if (introductionLines >= 2) {
        EXPECT_EQ(LineTag[1], kLineSubtitle);
    }
    EXPECT_EQ(ChapterStartLine[0], PageStart[2]);
}

inline void ExpectDoubleModeOpening(int introductionLines1, int introductionLines2) {
    EXPECT_EQ(PageStart[2], PageStart[1]) << "page 1 is empty";
    EXPECT_EQ(PageStart[3] - PageStart[2], introductionLines1);
    EXPECT_EQ(PageStart[4] - PageStart[3], introductionLines2);
    EXPECT_EQ(ChapterStartLine[0], PageStart[4]);
    EXPECT_LT(LineTag[PageStart[5]], kLineOrdinary) << "slot 2's chapter 1 opens page 5";
    EXPECT_EQ(LineTag[PageStart[5]], 5);
}

inline bool PageShowsLabel(int page, int chapter, int verse) {
    char label[32];
    snprintf(label, sizeof label, "[%d.%d]", chapter, verse);
    for (int line = PageStart[page]; line < PageStart[page + 1]; line++)
        if (strstr(LineStore[line], label)) return true;
    return false;
}

// The reading position of every spread leads back to that spread. In double
// mode slot 2 may already show the verse on the spread before, while slot 1
// still finishes a verse longer than a page; that spread is the place then.
inline void ExpectReadingPositionRoundTrip() {
    int spreadsWithLabels = 0;
    for (int p = 2; p < PageCount; p += 2) {
        CurrentPage = p;
        int position = GetReadingPosition();
        if (position == 0) continue;
        spreadsWithLabels++;
        int chapter = position & 0xFFFF, verse = position >> 16;
        int found = FindReadingPosition(chapter, verse);
        if (found == p) continue;
        ASSERT_TRUE(DoubleMode && found == p - 2 && PageShowsLabel(p - 1, chapter, verse) &&
                    !PageShowsLabel(p - 2, chapter, verse))
            << "spread " << p << " chapter " << chapter << " verse " << verse << " found " << found;
    }
    EXPECT_GT(spreadsWithLabels, 0);
}
